#!/usr/bin/env python3
"""Every Russian text of the program has its English translation, and every English one passed to
Tr or TrFormat its Russian one.

A string literal (or a layout text) with Cyrillic letters in the core or the batch front end must be a key of the
English message table (src/text/messages_en.cpp); one in the window must be a source text of the
window's English translation (src/app/translations/fof2trend_en.ts, which also holds the layout's
texts) or a key of that table. The translation file must have every message translated, in
English, and no message whose source is gone. Usage: check_texts.py SOURCE_DIR
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

CYRILLIC = re.compile('[\u0400-\u04FF]')
# Literals joined as the compiler joins them: "a" "b" is one text.
LITERALS = re.compile(r'"(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*')
QUOTED = {'"': re.compile(r'"(?:[^"\\\n]|\\.)*"'), "'": re.compile(r"'(?:[^'\\\n]|\\.)*'")}
PIECE = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# Texts that quote the default on purpose: (file, a piece of the literal).
QUOTED_DEFAULTS = [
    ('src/cli/help_text.cpp', 'fof2 наблюдаемая, МГц'),
]


def strip_comments(code):
    # Comments out, literals kept (a // inside a literal stays).
    out, i, n = [], 0, len(code)
    while i < n:
        if code.startswith('//', i):
            i = code.find('\n', i)
            i = n if i < 0 else i
        elif code.startswith('/*', i):
            i = code.find('*/', i) + 2
        elif code[i] in '"\'':
            # A literal whole; a lone quote (a digit separator: 1'000) as it is.
            m = QUOTED[code[i]].match(code, i)
            out.append(m.group(0) if m else code[i])
            i = m.end() if m else i + 1
        else:
            out.append(code[i])
            i += 1
    return ''.join(out)


def unescape(piece):
    return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t'}.get(m.group(1), m.group(1)), piece)


def texts_of(path):
    code = strip_comments(path.read_text(encoding='utf-8'))
    for m in LITERALS.finditer(code):
        text = ''.join(unescape(p) for p in PIECE.findall(m.group(0)))
        line = code.count('\n', 0, m.start()) + 1
        yield line, text


TRANSLATED = re.compile(r'\bTr(?:Format)?\(\s*(' + LITERALS.pattern + ')')
LETTER = re.compile('[A-Za-z]')


def translated_texts_of(path):
    code = strip_comments(path.read_text(encoding='utf-8'))
    for m in TRANSLATED.finditer(code):
        text = ''.join(unescape(p) for p in PIECE.findall(m.group(1)))
        yield code.count('\n', 0, m.start()) + 1, text


def main():
    root = pathlib.Path(sys.argv[1])
    table = {text for _, text in texts_of(root / 'src/text/messages_en.cpp')}
    russian = {text for _, text in texts_of(root / 'src/text/messages_ru.cpp')}
    ts_path = root / 'src/app/translations/fof2trend_en.ts'
    problems = []
    sources = set()
    for message in ET.parse(ts_path).getroot().iter('message'):
        source = message.findtext('source') or ''
        translation = message.find('translation')
        sources.add(source)
        if translation is None or translation.get('type') in ('unfinished', 'obsolete', 'vanished'):
            state = 'no translation' if translation is None else translation.get('type')
            problems.append(f'{ts_path.name}: {source!r} is {state}')
        elif not (translation.text or '').strip() or CYRILLIC.search(translation.text):
            problems.append(f'{ts_path.name}: {source!r} has no English translation')
    for path in sorted((root / 'src').rglob('*.ui')):
        for string in ET.parse(path).getroot().iter('string'):
            if CYRILLIC.search(string.text or '') and string.text not in sources:
                problems.append(f'{path.relative_to(root).as_posix()}: {string.text!r} is not a '
                                'source of translations/fof2trend_en.ts')
    for path in sorted((root / 'src').rglob('*')):
        if path.suffix not in ('.cpp', '.h') or path.parts[-2] == 'text':
            continue
        relative = path.relative_to(root).as_posix()
        window = relative.startswith('src/app/')
        for line, text in translated_texts_of(path):
            if not CYRILLIC.search(text) and LETTER.search(text) and text not in russian:
                problems.append(f'{relative}:{line}: {text!r} is not a key of '
                                'src/text/messages_ru.cpp')
        for line, text in texts_of(path):
            if not CYRILLIC.search(text) or text in table or (window and text in sources):
                continue
            if any(relative == f and piece in text for f, piece in QUOTED_DEFAULTS):
                continue
            where = ('a source of translations/fof2trend_en.ts (run the update_translations '
                     'target, then translate it)') if window else 'a key of src/text/messages_en.cpp'
            problems.append(f'{relative}:{line}: {text!r} is not {where}')
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print('every Russian text has its English translation, every English one its Russian one')


main()
