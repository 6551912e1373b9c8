"""Every glyph of every text the game can draw is in the page's typeface, with
the full typeface's advance width, and the vertical metrics are the full
typeface's: the page lays its texts out as the desktop does.
Usage: glyphs_test.py NODE TEXTS_JS PAGE_TYPEFACE FULL_TYPEFACE"""
import subprocess
import sys

from fontTools.ttLib import TTFont

node, texts_js, page_file, full_file = sys.argv[1:]
texts = subprocess.run([node, '--no-experimental-fetch', texts_js], check=True, capture_output=True,
                       encoding='utf-8').stdout.splitlines()
page, full = TTFont(page_file), TTFont(full_file)
page_map, full_map = page.getBestCmap(), full.getBestCmap()
failures = []
for text in texts:
    for character in text:
        glyph = page_map.get(ord(character))
        if glyph is None:
            failures.append(f'{character!r} of {text!r} has no glyph')
        elif page['hmtx'][glyph] != full['hmtx'][full_map[ord(character)]]:
            failures.append(f'{character!r} of {text!r} is not as wide as in the full typeface')
for table, fields in {'head': ['unitsPerEm'], 'hhea': ['ascent', 'descent', 'lineGap'],
                      'OS/2': ['sTypoAscender', 'sTypoDescender', 'sTypoLineGap', 'usWinAscent',
                               'usWinDescent']}.items():
    for field in fields:
        if getattr(page[table], field) != getattr(full[table], field):
            failures.append(f'{table}.{field} differs from the full typeface')
if len(texts) < 200 or failures:
    print('FAIL: ' + ('; '.join(sorted(set(failures))) or f'only {len(texts)} texts'))
    sys.exit(1)
print(f'ok: the {len(set("".join(texts)))} characters of {len(texts)} texts, widths and metrics as in the full typeface')
