"""A small client of Chromium's DevTools protocol, for the web edition's
browser test and benchmark: it starts a headless chromium with a profile of
its own, talks to it over one WebSocket (Debian's python3-websocket) with a
session per page, and serves a page's files from 127.0.0.1 in a thread.

    with StaticServer({'/': page_dir}) as server, Browser.launch() as browser:
        page = browser.new_page()
        page.goto(server.origin + '/')
        page.press('ArrowRight')
        page.evaluate('document.title')

Input goes in as the browser's own input events (Input.dispatchKeyEvent,
Input.dispatchMouseEvent, Input.dispatchDragEvent, DOM.setFileInputFiles),
so the page sees them as it would see a person's.
"""

import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
from pathlib import Path
from urllib.parse import unquote, urlsplit

import websocket

__all__ = ['CdpError', 'Browser', 'Page', 'Session', 'StaticServer', 'find_chromium']


class CdpError(Exception):
    """A command the browser refused, a script that threw, or a wait that ran out."""


def find_chromium():
    """The chromium to run: MARBETA_CHROMIUM if set, else chromium on PATH; None when neither."""
    setting = os.environ.get('MARBETA_CHROMIUM')
    if setting:
        return shutil.which(setting)
    for name in ('chromium', 'chromium-browser'):
        found = shutil.which(name)
        if found:
            return found
    return None


def _browser_flags(profile):
    # The background services would try hosts this machine cannot reach;
    # the proxy setting is the loopback server's business only.
    flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--no-default-browser-check', '--no-proxy-server',
             f'--user-data-dir={profile}', '--remote-debugging-port=0']
    # Chromium will not start as root with its sandbox; a user keeps it.
    if hasattr(os, 'geteuid') and os.geteuid() == 0:
        flags.append('--no-sandbox')
    return flags


class Session:
    """One DevTools session: the browser's own (id None) or a page's.

    Every event that reaches it is kept, in order; mark() and wait_event()
    find one that came after a given point, on() calls a function for each
    as it comes (on the reader's thread: it must not send commands)."""

    def __init__(self, connection, session_id):
        self._connection = connection
        self.session_id = session_id
        self._events = []
        self._listeners = []
        self._changed = threading.Condition()

    def send(self, method, params=None, timeout=30):
        """Sends a command and returns its result; CdpError when the browser refuses it."""
        return self._connection.command(method, params or {}, self.session_id, timeout)

    def on(self, method, callback):
        """Calls callback(params) for every later event of that method."""
        with self._changed:
            self._listeners.append((method, callback))

    def mark(self):
        """A point in the events, for wait_event(since=...)."""
        with self._changed:
            return len(self._events)

    def wait_event(self, method, predicate=None, since=0, timeout=30):
        """The params of the first event of that method after `since` that
        the predicate accepts."""
        deadline = time.monotonic() + timeout
        index = since
        with self._changed:
            while True:
                while index < len(self._events):
                    name, params = self._events[index]
                    index += 1
                    if name == method and (predicate is None or predicate(params)):
                        return params
                left = deadline - time.monotonic()
                if left <= 0 or self._connection.closed:
                    raise CdpError(f'no {method} event came within {timeout} s')
                self._changed.wait(left)

    def _deliver(self, method, params):
        with self._changed:
            self._events.append((method, params))
            listeners = [callback for name, callback in self._listeners if name == method]
            self._changed.notify_all()
        for callback in listeners:
            callback(params)

    def _wake(self):
        with self._changed:
            self._changed.notify_all()


class _Connection:
    """The WebSocket to the browser: commands matched to their answers by
    id, events handed to their session, read on a thread of its own."""

    def __init__(self, url):
        # Chromium refuses a WebSocket that names an origin it was not told
        # to allow; the loopback address never goes through a proxy.
        self._socket = websocket.create_connection(url, suppress_origin=True,
                                                   http_no_proxy=['127.0.0.1', 'localhost'])
        self._socket.settimeout(None)
        self._lock = threading.Lock()
        self._answered = threading.Condition(self._lock)
        self._answers = {}
        self._next_id = 0
        self.sessions = {}
        self.closed = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def session(self, session_id):
        with self._lock:
            if session_id not in self.sessions:
                self.sessions[session_id] = Session(self, session_id)
            return self.sessions[session_id]

    def command(self, method, params, session_id, timeout):
        with self._lock:
            self._next_id += 1
            command_id = self._next_id
        message = {'id': command_id, 'method': method, 'params': params}
        if session_id is not None:
            message['sessionId'] = session_id
        if self.closed:
            raise CdpError(f'{method}: the browser has closed the connection')
        self._socket.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        with self._answered:
            while command_id not in self._answers:
                left = deadline - time.monotonic()
                if self.closed or left <= 0:
                    raise CdpError(f'{method}: no answer within {timeout} s'
                                   if not self.closed else f'{method}: the browser has gone')
                self._answered.wait(left)
            answer = self._answers.pop(command_id)
        if 'error' in answer:
            raise CdpError(f"{method}: {answer['error'].get('message')} {answer['error'].get('data', '')}")
        return answer.get('result', {})

    def _read(self):
        try:
            while True:
                text = self._socket.recv()
                if not text:
                    break
                message = json.loads(text)
                if 'id' in message:
                    with self._answered:
                        self._answers[message['id']] = message
                        self._answered.notify_all()
                elif 'method' in message:
                    self.session(message.get('sessionId'))._deliver(message['method'],
                                                                     message.get('params', {}))
        except (websocket.WebSocketException, OSError, ValueError):
            pass
        finally:
            with self._answered:
                self.closed = True
                self._answered.notify_all()
                sessions = list(self.sessions.values())
            for session in sessions:
                session._wake()

    def close(self):
        self.closed = True
        try:
            self._socket.close()
        except (websocket.WebSocketException, OSError):
            pass
        self._reader.join(timeout=5)


class Browser:
    """A headless chromium of this process's own, with a new empty profile."""

    def __init__(self, process, profile, connection):
        self.process = process
        self._profile = profile
        self._connection = connection
        self.session = connection.session(None)  # the browser's own commands and events

    @classmethod
    def launch(cls, chromium=None, args=(), timeout=30):
        """Starts chromium (find_chromium() when not given) with the test's
        flags and any more args; CdpError when it cannot be started."""
        chromium = chromium or find_chromium()
        if chromium is None:
            raise CdpError('no chromium found (PATH or MARBETA_CHROMIUM)')
        profile = Path(tempfile.mkdtemp(prefix='marbeta-chromium-'))
        log = open(profile.parent / (profile.name + '.log'), 'wb')
        try:
            process = subprocess.Popen([chromium, *_browser_flags(profile), *args, 'about:blank'],
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        finally:
            log.close()
        try:
            url = cls._debugging_url(process, profile, timeout)
            return cls(process, profile, _Connection(url))
        except BaseException as error:
            process.kill()
            process.wait()
            shown = Path(log.name).read_text(errors='replace')[-2000:]
            shutil.rmtree(profile, ignore_errors=True)
            Path(log.name).unlink(missing_ok=True)
            if isinstance(error, CdpError):
                raise CdpError(f'{error}\n{shown}') from None
            raise

    @staticmethod
    def _debugging_url(process, profile, timeout):
        # The browser writes the port it took, and its WebSocket's path,
        # into the profile once it listens.
        port_file = profile / 'DevToolsActivePort'
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if process.poll() is not None:
                raise CdpError(f'chromium ended at start with status {process.returncode}')
            try:
                lines = port_file.read_text().split('\n')
                if len(lines) >= 2 and lines[0].strip().isdigit() and lines[1].startswith('/'):
                    return f'ws://127.0.0.1:{lines[0].strip()}{lines[1].strip()}'
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        raise CdpError(f'chromium did not open its DevTools port within {timeout} s')

    def send(self, method, params=None, timeout=30):
        """A command to the browser itself (Browser.*, Target.*)."""
        return self.session.send(method, params, timeout)

    def new_page(self, width=1600, height=1200):
        """A new tab on about:blank with a viewport of width x height CSS
        pixels, its Page and Runtime domains on."""
        target_id = self.send('Target.createTarget', {'url': 'about:blank'})['targetId']
        session_id = self.send('Target.attachToTarget',
                               {'targetId': target_id, 'flatten': True})['sessionId']
        page = Page(self, target_id, self._connection.session(session_id))
        page.send('Page.enable')
        page.send('Page.setLifecycleEventsEnabled', {'enabled': True})
        page.send('Runtime.enable')
        page.send('Emulation.setDeviceMetricsOverride',
                  {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})
        return page

    def close(self):
        """Ends the browser and removes its profile."""
        if self.process.poll() is None:
            try:
                self.send('Browser.close', timeout=5)
            except CdpError:
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._connection.close()
        shutil.rmtree(self._profile, ignore_errors=True)
        (self._profile.parent / (self._profile.name + '.log')).unlink(missing_ok=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


# The US layout's keys by their key value: code, Windows key code, text.
_NAMED_KEYS = {
    'Enter': ('Enter', 13, '\r'), 'Tab': ('Tab', 9, ''), 'Backspace': ('Backspace', 8, ''),
    'Escape': ('Escape', 27, ''), ' ': ('Space', 32, ' '),
    'ArrowLeft': ('ArrowLeft', 37, ''), 'ArrowUp': ('ArrowUp', 38, ''),
    'ArrowRight': ('ArrowRight', 39, ''), 'ArrowDown': ('ArrowDown', 40, ''),
    'Home': ('Home', 36, ''), 'End': ('End', 35, ''), 'PageUp': ('PageUp', 33, ''),
    'PageDown': ('PageDown', 34, ''), 'Insert': ('Insert', 45, ''), 'Delete': ('Delete', 46, ''),
    'CapsLock': ('CapsLock', 20, ''),
    **{f'F{n}': (f'F{n}', 111 + n, '') for n in range(1, 13)},
}
# The modifiers: their left key's code and key code, and their bit in the
# protocol's modifiers.
_MODIFIER_KEYS = {'Alt': ('AltLeft', 18, 1), 'Control': ('ControlLeft', 17, 2),
                  'Meta': ('MetaLeft', 91, 4), 'Shift': ('ShiftLeft', 16, 8)}


def _key_description(key):
    """(code, key code, text, shifted) of a key value on the US layout."""
    if key in _NAMED_KEYS:
        code, key_code, text = _NAMED_KEYS[key]
        return code, key_code, text, False
    if len(key) == 1 and 'a' <= key.lower() <= 'z':
        return 'Key' + key.upper(), ord(key.upper()), key, key.isupper()
    if len(key) == 1 and '0' <= key <= '9':
        return 'Digit' + key, ord(key), key, False
    raise CdpError(f'no key {key!r} on the US layout: use key_event() with its code')


class Page:
    """One tab, driven through its own session."""

    def __init__(self, browser, target_id, session):
        self.browser = browser
        self.target_id = target_id
        self.session = session
        self._modifiers = 0
        self._mouse = (0.0, 0.0)
        self._buttons = 0

    # The protocol.

    def send(self, method, params=None, timeout=30):
        return self.session.send(method, params, timeout)

    def on(self, method, callback):
        self.session.on(method, callback)

    def mark(self):
        return self.session.mark()

    def wait_event(self, method, predicate=None, since=0, timeout=30):
        return self.session.wait_event(method, predicate, since, timeout)

    # Documents and scripts.

    def add_init_script(self, source):
        """Runs source in every document of this page before its own scripts."""
        self.send('Page.addScriptToEvaluateOnNewDocument', {'source': source})

    def goto(self, url, timeout=30):
        """Loads url and waits for its load event."""
        since = self.mark()
        result = self.send('Page.navigate', {'url': url}, timeout)
        if result.get('errorText'):
            raise CdpError(f"{url}: {result['errorText']}")
        # The load of this navigation's document, not of the one before it.
        loader = result.get('loaderId')
        self.wait_event('Page.lifecycleEvent',
                        lambda event: event['name'] == 'load' and event['frameId'] == result['frameId']
                        and (loader is None or event['loaderId'] == loader),
                        since=since, timeout=timeout)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression (a promise is awaited),
        as JSON gives it; CdpError when it throws."""
        result = self.send('Runtime.evaluate',
                           {'expression': expression, 'awaitPromise': True, 'returnByValue': True,
                            'userGesture': False}, timeout)
        if 'exceptionDetails' in result:
            details = result['exceptionDetails']
            text = details.get('exception', {}).get('description') or details.get('text')
            raise CdpError(f'the page threw: {text}')
        return result['result'].get('value')

    def call(self, function_source, *args, timeout=30):
        """The value of a JavaScript function applied to args (JSON values)."""
        arguments = ', '.join(json.dumps(arg) for arg in args)
        return self.evaluate(f'({function_source})({arguments})', timeout)

    def wait_for(self, expression, timeout=10, interval=0.01):
        """Polls a JavaScript expression until it is truthy; its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() >= deadline:
                raise CdpError(f'{expression} did not hold within {timeout} s')
            time.sleep(interval)

    def box(self, selector):
        """The element's box {x, y, width, height} in CSS pixels, scrolled into view; None without it."""
        return self.call('''(selector) => {
            const element = document.querySelector(selector);
            if (!element) return null;
            element.scrollIntoView({block: 'nearest', inline: 'nearest'});
            const box = element.getBoundingClientRect();
            return {x: box.x, y: box.y, width: box.width, height: box.height};
        }''', selector)

    # The keyboard.

    def key_event(self, kind, key, code, text='', key_code=0, location=0):
        """One raw key event: kind 'keyDown' or 'keyUp', with the modifiers held."""
        params = {'type': kind, 'key': key, 'code': code, 'modifiers': self._modifiers,
                  'windowsVirtualKeyCode': key_code, 'nativeVirtualKeyCode': key_code,
                  'location': location}
        if kind == 'keyDown':
            if not text:
                params['type'] = 'rawKeyDown'
            else:
                params['text'] = params['unmodifiedText'] = text
        self.send('Input.dispatchKeyEvent', params)

    def key_down(self, key):
        if key in _MODIFIER_KEYS:
            code, key_code, bit = _MODIFIER_KEYS[key]
            self.key_event('keyDown', key, code, '', key_code, location=1)
            self._modifiers |= bit
            return
        code, key_code, text, _ = _key_description(key)
        # A key held with Alt, Control or Meta types no text.
        self.key_event('keyDown', key, code, text if self._modifiers & ~8 == 0 else '', key_code)

    def key_up(self, key):
        if key in _MODIFIER_KEYS:
            code, key_code, bit = _MODIFIER_KEYS[key]
            self._modifiers &= ~bit
            self.key_event('keyUp', key, code, '', key_code, location=1)
            return
        code, key_code, _, _ = _key_description(key)
        self.key_event('keyUp', key, code, '', key_code)

    def press(self, key, modifiers=()):
        """Presses and releases a key of the US layout (a key value such as
        'ArrowRight', 'F3', ' ', 'c' or 'X', which Shift types), with the
        modifiers ('Alt', 'Control', 'Shift', 'Meta') held around it."""
        held = list(modifiers)
        if key not in _MODIFIER_KEYS and _key_description(key)[3] and 'Shift' not in held:
            held.append('Shift')
        for modifier in held:
            self.key_down(modifier)
        self.key_down(key)
        self.key_up(key)
        for modifier in reversed(held):
            self.key_up(modifier)

    def type_composed(self, character, code):
        """A character that a key of another layout (or a dead key) gives,
        as the browser delivers it: one key of that code typing it."""
        self.key_event('keyDown', character, code, character)
        self.key_event('keyUp', character, code)

    # The mouse, in CSS pixels of the viewport.

    def _mouse_event(self, kind, x, y, **more):
        self.send('Input.dispatchMouseEvent',
                  {'type': kind, 'x': x, 'y': y, 'modifiers': self._modifiers,
                   'buttons': self._buttons, 'pointerType': 'mouse', **more})

    def mouse_move(self, x, y, steps=1):
        """Moves there in `steps` even steps (a drag while the button is down)."""
        start_x, start_y = self._mouse
        for step in range(1, steps + 1):
            at_x = start_x + (x - start_x) * step / steps
            at_y = start_y + (y - start_y) * step / steps
            self._mouse_event('mouseMoved', at_x, at_y,
                              button='left' if self._buttons & 1 else 'none')
        self._mouse = (x, y)

    def mouse_down(self):
        self._buttons |= 1
        self._mouse_event('mousePressed', *self._mouse, button='left', clickCount=1)

    def mouse_up(self):
        self._buttons &= ~1
        self._mouse_event('mouseReleased', *self._mouse, button='left', clickCount=1)

    def click(self, x, y):
        self.mouse_move(x, y)
        self.mouse_down()
        self.mouse_up()

    def click_element(self, selector):
        """Clicks the middle of the element; CdpError when there is none."""
        box = self.box(selector)
        if box is None:
            raise CdpError(f'no element {selector}')
        self.click(box['x'] + box['width'] / 2, box['y'] + box['height'] / 2)

    def wheel(self, delta_y, delta_x=0):
        """One wheel event where the mouse is (positive delta_y: down)."""
        self._mouse_event('mouseWheel', *self._mouse, deltaX=delta_x, deltaY=delta_y)

    # Files.

    def set_input_files(self, selector, paths):
        """Chooses the files for a file input, as its picker would (change fires)."""
        found = self.send('Runtime.evaluate', {'expression': f'document.querySelector({json.dumps(selector)})'})
        if found['result'].get('subtype') != 'node':
            raise CdpError(f'no element {selector}')
        try:
            self.send('DOM.setFileInputFiles', {'objectId': found['result']['objectId'],
                                                'files': [str(path) for path in paths]})
        finally:
            self.send('Runtime.releaseObject', {'objectId': found['result']['objectId']})

    def drop_files(self, x, y, paths):
        """Drags the files in from outside and drops them at (x, y)."""
        data = {'items': [], 'files': [str(path) for path in paths], 'dragOperationsMask': 1}
        for kind in ('dragEnter', 'dragOver', 'drop'):
            self.send('Input.dispatchDragEvent',
                      {'type': kind, 'x': x, 'y': y, 'data': data, 'modifiers': self._modifiers})
        self._mouse = (x, y)

    def close(self):
        self.browser.send('Target.closeTarget', {'targetId': self.target_id})


class StaticServer:
    """Files served from 127.0.0.1 on a port of its own, in a thread.

    mounts maps an address prefix ending in '/' to a folder: a request for
    PREFIX + NAME is answered with that folder's file NAME (one name, no
    subfolders, so no address reaches outside the folders), '/' with
    index.html; anything else is 404."""

    types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
             '.css': 'text/css', '.png': 'image/png'}

    def __init__(self, mounts):
        self._mounts = sorted(((prefix, Path(folder)) for prefix, folder in mounts.items()),
                              key=lambda mount: -len(mount[0]))
        self.requests = []  # the paths asked for, in order
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server.requests.append(self.path)
                file = server.file_for(self.path)
                if file is None:
                    self.send_error(404)
                    return
                body = file.read_bytes()
                self.send_response(200)
                self.send_header('Content-Type',
                                 StaticServer.types.get(file.suffix, 'application/octet-stream'))
                self.send_header('Content-Length', str(len(body)))
                self.send_header('Cache-Control', 'no-store')
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self._http = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        self._http.daemon_threads = True
        self.origin = f'http://127.0.0.1:{self._http.server_address[1]}'
        self._thread = threading.Thread(target=self._http.serve_forever, daemon=True)
        self._thread.start()

    def file_for(self, address):
        """The file an address names, or None."""
        path = unquote(urlsplit(address).path)
        for prefix, folder in self._mounts:
            if path.startswith(prefix):
                name = path[len(prefix):] or ('index.html' if prefix == '/' else '')
                if name in ('', '.', '..') or '/' in name or '\\' in name or '\0' in name:
                    return None
                file = folder / name
                return file if file.is_file() else None
        return None

    def close(self):
        self._http.shutdown()
        self._http.server_close()
        self._thread.join(timeout=5)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
