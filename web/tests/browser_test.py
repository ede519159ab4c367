"""The web edition in a real browser (chromium, headless), against the
headless host: the same keys, clicks and saves must give the same screens
and bytes. The page is served from 127.0.0.1 by this script; every request
the page makes is checked to stay there. Exits 77 when there is no chromium.
Usage: python3 browser_test.py PAGE_DIR MARBETA_BINARY WORK_DIR"""

import gzip
import json
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from cdp import Browser, CdpError, StaticServer, find_chromium  # noqa: E402

failures = []
passed = []


def check(condition, what):
    print(('ok     ' if condition else 'FAILED ') + what, flush=True)
    (passed if condition else failures).append(what)


def poll(condition, tries=100, delay=0.02):
    """Whether condition() came true within tries x delay seconds."""
    for _ in range(tries):
        if condition():
            return True
        time.sleep(delay)
    return bool(condition())


class Run:
    """The run's folders, server, browser and the requests seen leaving the origin."""

    def __init__(self, page_dir, marbeta, work):
        self.marbeta = marbeta
        self.work = work
        self.made = []  # the folders made, removed at the end
        self.expected = self.folder('expected-')  # the headless host's shots and saves
        self.server = StaticServer({'/': page_dir, '/expected/': self.expected})
        self.browser = Browser.launch(args=['--autoplay-policy=no-user-gesture-required'])
        self.foreign = []

    def folder(self, prefix):
        self.made.append(Path(tempfile.mkdtemp(prefix=prefix, dir=self.work)))
        return self.made[-1]

    def headless(self, script, args=(), cwd=None):
        """Runs the headless editor on a key script; 3 is its status when the script runs out."""
        cwd = cwd or self.expected
        (cwd / 'keys.txt').write_text(script, encoding='utf-8')
        done = subprocess.run([self.marbeta, '--headless', '--keys', 'keys.txt', *args], cwd=cwd,
                              capture_output=True)
        if done.returncode not in (0, 3):
            raise RuntimeError(f'the headless editor ended with {done.returncode}: {done.stderr!r}')

    def shot(self, name):
        return (self.expected / name).read_bytes()

    def close(self):
        self.browser.close()
        self.server.close()
        for folder in self.made:
            shutil.rmtree(folder, ignore_errors=True)


# Before the page's scripts: the tones as the page starts them, the keys
# that reached the browser's default actions, the policy's refusals, and
# every timer and animation frame callback that runs.
PAGE_WATCH = r'''
window.tones = [];
const Context = window.AudioContext;
const create = Context.prototype.createOscillator;
Context.prototype.createOscillator = function () {
  const oscillator = create.call(this);
  let started = 0;
  const start = oscillator.start.bind(oscillator);
  const stop = oscillator.stop.bind(oscillator);
  oscillator.start = (when) => { started = when; start(when); };
  oscillator.stop = (when) => {
    window.tones.push(`${oscillator.frequency.value} Hz ${Math.round((when - started) * 1000)} ms`);
    stop(when);
  };
  return oscillator;
};
window.defaultsLeft = [];
document.addEventListener('keydown', (event) => {
  if (!event.defaultPrevented) window.defaultsLeft.push(event.key);
});
window.policyViolations = [];
document.addEventListener('securitypolicyviolation',
                          (event) => window.policyViolations.push(event.violatedDirective));
window.callbacksRun = 0;
for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
  const original = window[name].bind(window);
  window[name] = (callback, ...rest) =>
    original((...args) => { window.callbacksRun++; return callback(...args); }, ...rest);
}
'''


def console_text(event):
    return ' '.join(str(arg.get('value', arg.get('description', ''))) for arg in event.get('args', []))


def open_page(run, query, downloads=None):
    """A page of the editor at rest, its requests, errors and console watched from the start."""
    page = run.browser.new_page(1600, 1200)
    page.messages = []
    page.send('Network.enable')

    def request(event):
        url = event['request']['url']
        if not url.startswith((run.server.origin + '/', 'blob:', 'data:')):
            run.foreign.append(url)

    def thrown(event):
        details = event['exceptionDetails']
        failures.append('page error: ' + (details.get('exception', {}).get('description')
                                          or details.get('text', '')))

    page.on('Network.requestWillBeSent', request)
    page.on('Runtime.exceptionThrown', thrown)
    page.on('Runtime.consoleAPICalled', lambda event: page.messages.append(console_text(event)))
    page.add_init_script(PAGE_WATCH)
    if downloads is not None:
        run.browser.send('Browser.setDownloadBehavior',
                         {'behavior': 'allow', 'downloadPath': str(downloads), 'eventsEnabled': True})
    page.goto(f'{run.server.origin}/{query}')
    wait_idle(page)
    return page


def wait_idle(page):
    """Waits until the editor waits for an event with none queued: its screen is drawn."""
    page.wait_for('typeof MarbetaWeb !== "undefined" && MarbetaWeb.wake !== null && '
                  'MarbetaWeb.queue.length === 0', timeout=5)


# Mismatching pixels between the canvas (every scale x scale block one
# colour) and the headless screenshot.
DIFFERENCES = r'''async (shot) => {
  const image = new Image();
  image.src = '/expected/' + shot;
  await image.decode();
  const reference = document.createElement('canvas');
  reference.width = 640;
  reference.height = 480;
  reference.getContext('2d').drawImage(image, 0, 0);
  const want = reference.getContext('2d').getImageData(0, 0, 640, 480).data;
  const canvas = document.getElementById('screen');
  const scale = canvas.width / 640;
  const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let wrong = 0;
  for (let y = 0; y < canvas.height; ++y)
    for (let x = 0; x < canvas.width; ++x) {
      const h = (y * canvas.width + x) * 4;
      const w = ((y / scale | 0) * 640 + (x / scale | 0)) * 4;
      if (have[h] !== want[w] || have[h + 1] !== want[w + 1] || have[h + 2] !== want[w + 2]) ++wrong;
    }
  return wrong;
}'''


def differences(page, shot):
    return page.call(DIFFERENCES, shot)


def comes_to_show(page, shot):
    """Whether the canvas comes to show the screenshot within a few seconds:
    a file given to the page reaches the editor only once the browser has
    stored it, some time after the page's file system holds it."""
    return poll(lambda: differences(page, shot) == 0, tries=100, delay=0.05)


def type_key(page, key):
    """A key as a person types it: a key of the US layout, with Alt or Ctrl
    held, or a character the US layout lacks, as the browser delivers it composed."""
    if 'composed' in key:
        page.type_composed(key['composed'], key['code'])
    elif 'alt' in key:
        page.press(key['alt'], ['Alt'])
    elif 'ctrl' in key:
        page.press(key['ctrl'], ['Control'])
    else:
        page.press(key['press'])
    wait_idle(page)


KEYS = [
    {'script': '<Right>', 'press': 'ArrowRight'}, {'script': '<Enter>', 'press': 'Enter'},
    {'script': 'c', 'press': 'c'}, {'script': '<Enter>', 'press': 'Enter'},
    {'script': '<Space>', 'press': ' '}, {'script': '<Right>', 'press': 'ArrowRight'},
    {'script': '<Space>', 'press': ' '}, {'script': '<F3>', 'press': 'F3'},
    {'script': '<Enter>', 'press': 'Enter'}, {'script': '<Esc>', 'press': 'Escape'},
    {'script': 'f', 'press': 'f'}, {'script': 'g', 'press': 'g'}, {'script': 'n', 'press': 'n'},
    {'script': 'ñ', 'composed': 'ñ', 'code': 'Semicolon'},
    {'script': 'á', 'composed': 'á', 'code': 'KeyA'},
    {'script': '<Alt-Left>', 'alt': 'ArrowLeft'}, {'script': 'X', 'press': 'X'},
    {'script': '<Backspace>', 'press': 'Backspace'}, {'script': '<Ctrl-Left>', 'ctrl': 'ArrowLeft'},
    {'script': '<End>', 'press': 'End'}, {'script': '<Home>', 'press': 'Home'},
    {'script': '<Ctrl-Right>', 'ctrl': 'ArrowRight'},
]


def key_screens(run):
    run.headless(''.join(f"{key['script']}<shot:key{i}.png>\n" for i, key in enumerate(KEYS)))
    screens = {run.shot(f'key{i}.png') for i in range(len(KEYS))}
    check(len(screens) >= 12, f'the keys give {len(screens)} different screens')
    for scale in (1, 2):
        page = open_page(run, f'?scale={scale}')
        wrong = 0
        for i, key in enumerate(KEYS):
            type_key(page, key)
            count = differences(page, f'key{i}.png')
            if count:
                print(f"  after key {i} ({key['script']}) at scale {scale}: {count} pixels differ")
            wrong += count
        check(wrong == 0, f'{len(KEYS)} keys give the headless screens at scale {scale}')
        page.close()


def mouse_screens(run):
    """Clicks on the bars, the wheel, a drag and a click in the zoomed glyph."""
    def cell(row, col):
        return (8 + 30 * col + 15, 144 + 240 * row // 9 + 13)

    def bar(row, col):
        return (col * 8 + 4, (row + 3) * 16 + 8)

    def point(at):
        return f'{at[0]},{at[1]}'

    actions = [
        {'script': f'<click:{point(bar(2, 52))}>', 'click': bar(2, 52)},
        {'script': f'<click:{point(bar(1, 4))}>', 'click': bar(1, 4)},
        {'script': '<wheel:2>', 'wheel': [-120, -120]}, {'script': '<wheel:-1>', 'wheel': [120]},
        {'script': '<Enter>', 'press': 'Enter'},
        {'script': f'<drag:{point(cell(0, 1))},{point(cell(8, 1))}>', 'drag': (cell(0, 1), cell(8, 1))},
        {'script': f'<click:{point(cell(8, 0))}>', 'click': cell(8, 0)},
    ]
    run.headless(''.join(f"{action['script']}<shot:mouse{i}.png>\n" for i, action in enumerate(actions)))
    screens = {run.shot(f'mouse{i}.png') for i in range(len(actions))}
    check(len(screens) == len(actions),
          f'each mouse action changes the screen ({len(screens)} of {len(actions)})')
    page = open_page(run, '?scale=2')
    box = page.box('#screen')

    def at(pixel):
        return (box['x'] + (pixel[0] + 0.5) * 2, box['y'] + (pixel[1] + 0.5) * 2)

    wrong = 0
    for i, action in enumerate(actions):
        if 'click' in action:
            page.click(*at(action['click']))
        elif 'wheel' in action:
            for delta_y in action['wheel']:
                page.wheel(delta_y)
        elif 'drag' in action:
            start, end = action['drag']
            page.mouse_move(*at(start))
            page.mouse_down()
            page.mouse_move(*at(end), steps=abs(end[1] - start[1]) + abs(end[0] - start[0]))
            page.mouse_up()
        else:
            page.press(action['press'])
        wait_idle(page)
        count = differences(page, f'mouse{i}.png')
        if count:
            print(f'  after mouse action {i}: {count} pixels differ')
        wrong += count
    check(wrong == 0, 'mouse clicks, the wheel and a drag give the headless screens')
    page.close()


def at_rest(run):
    """At rest on the main bar and in the name field no callback runs."""
    page = open_page(run, '?scale=1')
    check(page.evaluate('window.policyViolations') == [],
          "the page runs under its Content-Security-Policy with nothing refused")
    for where, keys_before in (('the main bar', []), ('the name field', ['f', 'g', 'n'])):
        for key in keys_before:
            type_key(page, {'press': key})
        before = page.evaluate('window.callbacksRun')
        time.sleep(5)
        after = page.evaluate('window.callbacksRun')
        check(after == before, f'no timer or animation frame runs at rest on {where} ({after - before} ran)')
    page.close()


def numbered_font(seed):
    """A font of 2306 bytes: the header, then character n's rows all n (plus seed)."""
    return bytes([0, 255]) + bytes(((i // 9) + seed) & 0xFF for i in range(2304))


def stored_bytes(page, name):
    """The file as the page's file system holds it, or None."""
    stored = page.call('''(name) => {
        try { return Array.from(FS.readFile('/marbeta/' + name)); } catch (error) { return null; }
    }''', name)
    return None if stored is None else bytes(stored)


def listed(page, name):
    return page.evaluate(f'document.querySelector({json.dumps(listed_selector(name))}) !== null')


def listed_selector(name):
    return f'#files li[data-name="{name}"]'


SAVE_KEYS = [' ', 'ArrowRight', 'Enter', 'c', 'Enter', ' ', 'Enter', 'Escape', 'f', 'g', 'n',
             'Enter', 'Enter']


def files(run):
    font = numbered_font(0)
    sources = run.folder('source-')
    (sources / 'Letras.qls').write_bytes(font)
    downloads = run.folder('downloads-')

    # In through the picker: stored and listed.
    page = open_page(run, '?scale=1', downloads)
    page.set_input_files('#file-picker', [sources / 'Letras.qls'])
    poll(lambda: stored_bytes(page, 'Letras.qls') is not None)
    check(stored_bytes(page, 'Letras.qls') == font, 'a font put in through the picker is stored')
    check(poll(lambda: listed(page, 'Letras.qls')), 'the stored font is listed')

    # Dragged in and dropped on the canvas while the main bar waits: read as --font reads it.
    dropped = numbered_font(7)
    (sources / 'Soltada.qls').write_bytes(dropped)
    box = page.box('#screen')
    page.drop_files(box['x'] + box['width'] / 2, box['y'] + box['height'] / 2, [sources / 'Soltada.qls'])
    (run.expected / 'Soltada.qls').write_bytes(dropped)
    run.headless('<shot:dropped.png>\n', ['--font', 'Soltada.qls'])
    check(comes_to_show(page, 'dropped.png'), 'a font dropped on the canvas is read as --font reads it')
    check(stored_bytes(page, 'Soltada.qls') == dropped, 'a font dropped on the canvas is stored')
    page.close()

    # One changed pixel and a save: the download is what the headless editor saves.
    headless_dir = run.folder('save-')
    (headless_dir / 'Letras.qls').write_bytes(font)
    run.headless('<Space><Right><Enter>c<Enter><Space><Enter><Esc>fgn<Enter><Enter>\n',
                 ['--font', 'Letras.qls'], headless_dir)
    saved = (headless_dir / 'Letras.qls').read_bytes()
    check(saved != font, 'the headless editor saved a changed font')
    page = open_page(run, '?scale=1&font=Letras.qls', downloads)
    since = run.browser.session.mark()
    for key in SAVE_KEYS:
        type_key(page, {'press': key})
    check(downloaded(run, since, 'Letras.qls', downloads) == saved,
          'the saved font is downloaded with the headless bytes')
    page.close()

    # After a reload the font is still there, as saved.
    page = open_page(run, '?scale=1', downloads)
    check(listed(page, 'Letras.qls'), 'after a reload the font is listed')
    check(stored_bytes(page, 'Letras.qls') == saved, 'after a reload the stored font is the saved one')
    page.close()

    # Storage refused: the save fails and the stored font stays as it was.
    page = open_page(run, '?scale=1&font=Letras.qls', downloads)
    page.evaluate('''IDBObjectStore.prototype.put = function () {
        throw new DOMException('refused by the test', 'QuotaExceededError');
    }''')
    for key in SAVE_KEYS:
        type_key(page, {'press': key})
    check(any('refused to store Letras.qls' in text for text in page.messages), 'the browser refused the save')
    check(stored_bytes(page, 'Letras.qls') == saved,
          'a refused save leaves the font in the file system as it was')
    page.close()
    check(sorted(path.name for path in downloads.iterdir()) == ['Letras.qls'],
          'a refused save offers no download')
    page = open_page(run, '?scale=1', downloads)
    check(stored_bytes(page, 'Letras.qls') == saved, 'a refused save leaves the stored font as it was')

    # The list's delete removes the stored file for good.
    page.click_element(listed_selector('Soltada.qls') + ' button:last-child')
    poll(lambda: not listed(page, 'Soltada.qls'))
    page.close()
    page = open_page(run, '?scale=1', downloads)
    check(stored_bytes(page, 'Soltada.qls') is None and not listed(page, 'Soltada.qls'),
          'a file deleted from the list is gone after a reload')
    page.close()


def bdf_font():
    """A small BDF of 8 x 9 glyphs, as X's tools write them: a few letters,
    each glyph's rows its code shifted by the row."""
    codes = [32, 65, 66, 67, 97, 98, 99, 241]
    lines = ['STARTFONT 2.1', 'FONT -misc-prueba-medium-r-normal--9-90-75-75-c-80-iso8859-1',
             'SIZE 9 75 75', 'FONTBOUNDINGBOX 8 9 0 -2', 'STARTPROPERTIES 4', 'FONT_ASCENT 7',
             'FONT_DESCENT 2', 'CHARSET_REGISTRY "ISO8859"', 'CHARSET_ENCODING "1"', 'ENDPROPERTIES',
             f'CHARS {len(codes)}']
    for code in codes:
        lines += [f'STARTCHAR c{code}', f'ENCODING {code}', 'SWIDTH 640 0', 'DWIDTH 8 0',
                  'BBX 8 9 0 -2', 'BITMAP']
        lines += [f'{(code << row | code >> (8 - row)) & 0xFF:02X}' for row in range(9)]
        lines.append('ENDCHAR')
    lines.append('ENDFONT')
    return ('\n'.join(lines) + '\n').encode('ascii')


def other_formats(run):
    """The fonts of other formats the window reads: a PSF (gzipped or not, the
    kbd package's 8 x 9 console font) and a BDF, each dropped on the canvas or
    put in through the picker and opened with ?font=, show what the headless
    editor shows for --font; a PSF of 16 rows is refused as there."""
    console_font = Path('/usr/share/consolefonts/default8x9.psf.gz')
    tall_font = Path('/usr/share/consolefonts/default8x16.psf.gz')
    if not console_font.is_file() or not tall_font.is_file():
        check(False, 'the console fonts of kbd are installed (default8x9.psf.gz, default8x16.psf.gz)')
        return
    sources = run.folder('formats-')
    fixtures = {'Consola.psf.gz': console_font.read_bytes(),
                'Consola.psf': gzip.decompress(console_font.read_bytes()),
                'Prueba.bdf': bdf_font(), 'Alta.psf.gz': tall_font.read_bytes()}
    for name, data in fixtures.items():
        (sources / name).write_bytes(data)
        (run.expected / name).write_bytes(data)
        run.headless(f'<shot:{name}.png>\n', ['--font', name])
    check(len({run.shot(f'{name}.png') for name in fixtures}) == len(fixtures),
          'each font of another format gives a screen of its own')
    page = open_page(run, '?scale=1')
    box = page.box('#screen')
    # The refused one first, over the blank font --font starts from; its
    # message, as the others' notice, waits for a key.
    for name in ('Alta.psf.gz', 'Consola.psf.gz', 'Prueba.bdf'):
        page.drop_files(box['x'] + box['width'] / 2, box['y'] + box['height'] / 2, [sources / name])
        check(comes_to_show(page, f'{name}.png'),
              f'{name} dropped on the canvas shows what --font {name} shows')
        type_key(page, {'press': ' '})
    page.set_input_files('#file-picker', [sources / 'Consola.psf'])
    poll(lambda: listed(page, 'Consola.psf'))  # listed once the browser has stored it
    page.close()
    page = open_page(run, '?scale=1&font=Consola.psf')
    check(differences(page, 'Consola.psf.png') == 0,
          'a PSF put in through the picker and opened with ?font= shows what --font shows')
    page.close()


def new_user(run):
    """As a new user tries it: a font dropped on the page, Edición opened with
    the mouse, a character chosen with the wheel and drawn with a drag and the
    Space bar, Grabar: the download is byte for byte what the desktop editor
    saves for the same clicks and keys, and after a reload the font is there."""
    font = numbered_font(3)
    sources = run.folder('new-user-')
    (sources / 'Nuevo.qls').write_bytes(font)
    clicks = [('click', (420, 88)), ('click', (36, 72)), ('wheel', 2), ('press', 'Enter'),
              ('drag', ((23, 157), (23, 370))), ('press', ' '), ('press', 'ArrowDown'),
              ('press', ' '), ('press', 'Enter'), ('press', 'Escape'), ('press', 'f'),
              ('press', 'g'), ('press', 'n'), ('press', 'Enter'), ('press', 'Enter')]
    script = {'Enter': '<Enter>', ' ': '<Space>', 'ArrowDown': '<Down>', 'Escape': '<Esc>'}

    def token(kind, what):
        if kind == 'click':
            return f'<click:{what[0]},{what[1]}>'
        if kind == 'wheel':
            return f'<wheel:{what}>'
        if kind == 'drag':
            return f'<drag:{what[0][0]},{what[0][1]},{what[1][0]},{what[1][1]}>'
        return script.get(what, what)

    desktop = run.folder('desktop-')
    (desktop / 'Nuevo.qls').write_bytes(font)
    run.headless('<Space>' + ''.join(token(*step) for step in clicks) + '\n',
                 ['--font', 'Nuevo.qls'], desktop)
    saved = (desktop / 'Nuevo.qls').read_bytes()
    check(saved != font, 'the desktop editor saved the drawn character')

    downloads = run.folder('new-user-downloads-')
    page = open_page(run, '?scale=1', downloads)
    box = page.box('#screen')

    def at(pixel):
        return (box['x'] + pixel[0] + 0.5, box['y'] + pixel[1] + 0.5)

    (run.expected / 'Nuevo.qls').write_bytes(font)
    run.headless('<shot:nuevo.png>\n', ['--font', 'Nuevo.qls'])
    page.drop_files(*at((320, 240)), [sources / 'Nuevo.qls'])
    check(comes_to_show(page, 'nuevo.png'), "the new user's font dropped on the page is read")
    type_key(page, {'press': ' '})  # "Fuente leída" waits for a key
    since = run.browser.session.mark()
    for kind, what in clicks:
        if kind == 'click':
            page.click(*at(what))
        elif kind == 'wheel':
            for _ in range(what):
                page.wheel(-120)
        elif kind == 'drag':
            start, end = what
            page.mouse_move(*at(start))
            page.mouse_down()
            page.mouse_move(*at(end), steps=abs(end[1] - start[1]))
            page.mouse_up()
        else:
            page.press(what)
        wait_idle(page)
    check(downloaded(run, since, 'Nuevo.qls', downloads) == saved,
          "a new user's drawing, saved in the page, downloads as the desktop editor saves it")
    page.close()
    page = open_page(run, '?scale=1')
    check(listed(page, 'Nuevo.qls') and stored_bytes(page, 'Nuevo.qls') == saved,
          "after a reload the new user's font is listed as saved")
    page.close()


def downloaded(run, since, name, downloads):
    """The bytes of the download of that name begun after `since`, once complete; None without one."""
    try:
        begun = run.browser.session.wait_event('Browser.downloadWillBegin',
                                               lambda event: event['suggestedFilename'] == name,
                                               since=since, timeout=10)
        run.browser.session.wait_event('Browser.downloadProgress',
                                       lambda event: event['guid'] == begun['guid']
                                       and event['state'] == 'completed', since=since, timeout=10)
    except CdpError as error:
        print(f'  {error}')
        return None
    file = downloads / name
    return file.read_bytes() if file.is_file() else None


def tones(run):
    """Tones as the headless host logs them, none while the options say silence."""
    (run.expected / 'keys.txt').write_text('o<Left>s<Left>')
    done = subprocess.run([run.marbeta, '--headless', '--keys', 'keys.txt', '--sound-log', 'tones.log'],
                          cwd=run.expected, capture_output=True)
    if done.returncode not in (0, 3):
        raise RuntimeError(f'the headless editor ended with {done.returncode}')
    logged = (run.expected / 'tones.log').read_text().strip().split('\n')
    page = open_page(run, '?scale=1')
    for key in ('o', 'ArrowLeft', 's', 'ArrowLeft'):
        type_key(page, {'press': key})
    played = page.evaluate('window.tones')
    check(len(logged) == 1 and played == logged,
          f"the tones are the headless host's ({', '.join(played)}; {', '.join(logged)})")
    page.close()


def caps_lock(run):
    """Caps Lock followed as the page's events report it, and Shift-Caps Lock
    as the QL's Ins, in the name field. The DevTools' key events carry no
    lock state, so these events are made in the page, as a keyboard's would come."""
    steps = [
        ('<CapsLock>', {'key': 'CapsLock', 'code': 'CapsLock', 'modifierCapsLock': True}),
        # Every key event tells the lock's state, this one too.
        ('a', {'key': 'a', 'code': 'KeyA', 'modifierCapsLock': True}),
        ('<CapsLock>', {'key': 'CapsLock', 'code': 'CapsLock', 'modifierCapsLock': False}),
        ('<Ins>', {'key': 'CapsLock', 'code': 'CapsLock', 'shiftKey': True}),
    ]
    run.headless('fgn<shot:caps-start.png>' +
                 ''.join(f'{script}<shot:caps{i}.png>' for i, (script, _) in enumerate(steps)) + '\n')
    page = open_page(run, '?scale=1')
    for key in ('f', 'g', 'n'):
        type_key(page, {'press': key})
    wrong = differences(page, 'caps-start.png')
    for i, (script, init) in enumerate(steps):
        page.call('''(init) => {
            window.dispatchEvent(new KeyboardEvent('keydown', {...init, bubbles: true, cancelable: true}));
            window.dispatchEvent(new KeyboardEvent('keyup',
                                                   {...init, shiftKey: false, bubbles: true, cancelable: true}));
        }''', init)
        wait_idle(page)
        count = differences(page, f'caps{i}.png')
        if count:
            print(f'  after {script}: {count} pixels differ')
        wrong += count
    screens = {run.shot(f'caps{i}.png') for i in range(len(steps))}
    check(wrong == 0 and len(screens) >= 3,
          f'Caps Lock and Shift-Caps Lock give the headless screens ({len(screens)} screens)')
    page.close()


def kept_keys(run):
    """The keys the editor uses never reach the browser's own actions."""
    page = open_page(run, '?scale=1')
    for key in ('F1', 'Escape', 'F3', 'F5', 'Backspace', 'Tab', 'Alt', 'F10', 'F12'):
        page.press(key)
        wait_idle(page)
    left = page.evaluate('window.defaultsLeft')
    check(left == [], f"the editor's keys are kept from the browser ({' '.join(left) or 'all kept'})")
    page.close()


def quitting(run):
    """Quitting ends the program and the page says so; its button starts it again."""
    run.headless('<shot:start.png>\n')
    page = open_page(run, '?scale=1')
    page.press('Escape')
    wait_idle(page)
    page.press('s')
    ended = poll(lambda: not page.evaluate('document.getElementById("ended").hidden'))
    check(ended, 'after quitting the page offers to start again')
    if ended:
        since = page.mark()
        page.click_element('#restart')
        page.wait_load(since)
        wait_idle(page)
        check(differences(page, 'start.png') == 0 and page.evaluate('document.getElementById("ended").hidden'),
              'starting again shows the editor as it starts')
    page.close()


def main():
    page_dir, marbeta, work = (Path(arg).resolve() for arg in sys.argv[1:4])
    if find_chromium() is None:
        print('no chromium (on PATH or in MARBETA_CHROMIUM): skipped')
        return 77
    work.mkdir(parents=True, exist_ok=True)
    run = Run(page_dir, marbeta, work)
    try:
        for part in (key_screens, mouse_screens, files, other_formats, new_user, tones, caps_lock, kept_keys, quitting, at_rest):
            part(run)
        check(not run.foreign, "no request leaves the page's origin" +
              (': ' + ' '.join(run.foreign) if run.foreign else ''))
    except Exception as error:  # a part that could not go on: the rest is not run
        failures.append(f'{type(error).__name__}: {error}')
        print(error)
    finally:
        run.close()
    if failures:
        print('failed:\n  ' + '\n  '.join(failures))
    print(f'browser test: {len(passed)} passed, {len(failures)} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
