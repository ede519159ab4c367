// The web edition in a real browser (Debian's chromium, headless), against
// the headless host: the same keys, clicks and saves must give the same
// screens and bytes. The page is served from 127.0.0.1 by this script; every
// request the page makes is checked to stay there.
// Usage: node browser_test.mjs PAGE_DIR MARBETA_BINARY WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';

const [pageDir, marbeta, work] = process.argv.slice(2).map((arg) => path.resolve(arg));
const require = createRequire(path.join(work, 'package.json'));
const puppeteer = require('puppeteer-core');

const failures = [];
const temporary = [];  // the directories made, removed at the end
function temporaryDirectory(prefix) {
  const made = fs.mkdtempSync(path.join(work, prefix));
  temporary.push(made);
  return made;
}
function check(condition, what) {
  console.log((condition ? 'ok    ' : 'FAILED ') + what);
  if (!condition) failures.push(what);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The headless host's screenshots and saves, made in a directory of their own.
const expected = temporaryDirectory('expected-');
function headless(script, args = [], cwd = expected) {
  fs.writeFileSync(path.join(cwd, 'keys.txt'), script);
  try {
    execFileSync(marbeta, ['--headless', '--keys', 'keys.txt', ...args], { cwd, stdio: 'pipe' });
  } catch (error) {
    if (error.status !== 3) throw error;  // 3: the script ran out, as meant
  }
}

// The server: the page's folder, and the expected screenshots under /expected/.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.css': 'text/css', '.png': 'image/png' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
  const file = name.startsWith('/expected/')
    ? path.join(expected, path.basename(name))
    : path.join(pageDir, name === '/' ? 'index.html' : path.basename(name));
  fs.readFile(file, (error, data) => {
    if (error) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});
const foreign = [];

// A page of the editor, its timers and animation frames counted from before
// the program loads.
async function openPage(query, downloads) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1600, height: 1200 });
  page.on('request', (request) => {
    if (!request.url().startsWith(origin + '/') && !request.url().startsWith('blob:') &&
        !request.url().startsWith('data:'))
      foreign.push(request.url());
  });
  page.on('pageerror', (error) => failures.push('page error: ' + error.message));
  page.messages = [];
  page.on('console', (message) => page.messages.push(message.text()));
  await page.evaluateOnNewDocument(() => {
    // The tones, as the page starts them.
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
    // Whether the keys reached the page's default actions.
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
  });
  if (downloads) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  await page.goto(origin + '/' + query);
  await waitIdle(page);
  return page;
}

// The editor waits for an event with none queued: its screen is drawn.
async function waitIdle(page) {
  for (let i = 0; i < 500; ++i) {
    const idle = await page.evaluate(() => typeof MarbetaWeb !== 'undefined' &&
                                           MarbetaWeb.wake !== null && MarbetaWeb.queue.length === 0);
    if (idle) return;
    await sleep(10);
  }
  throw new Error('the editor never came to wait');
}

// Mismatching pixels between the canvas (every scale x scale block one
// colour) and the headless screenshot.
async function differences(page, shot) {
  return page.evaluate(async (shot) => {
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
  }, shot);
}

// A key as a person types it: puppeteer's keys, or a character that the
// US layout lacks, as the browser delivers it composed.
async function typeKey(page, key) {
  if (key.composed) {
    const session = await page.createCDPSession();
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key: key.composed, code: key.code,
                                                   text: key.composed, unmodifiedText: key.composed });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: key.composed, code: key.code });
  } else if (key.alt || key.ctrl) {
    const modifier = key.alt ? 'Alt' : 'Control';
    await page.keyboard.down(modifier);
    await page.keyboard.press(key.alt || key.ctrl);
    await page.keyboard.up(modifier);
  } else {
    await page.keyboard.press(key.press);
  }
  await waitIdle(page);
}

const keys = [
  { script: '<Right>', press: 'ArrowRight' }, { script: '<Enter>', press: 'Enter' },
  { script: 'c', press: 'c' }, { script: '<Enter>', press: 'Enter' },
  { script: '<Space>', press: ' ' }, { script: '<Right>', press: 'ArrowRight' },
  { script: '<Space>', press: ' ' }, { script: '<F3>', press: 'F3' },
  { script: '<Enter>', press: 'Enter' }, { script: '<Esc>', press: 'Escape' },
  { script: 'f', press: 'f' }, { script: 'g', press: 'g' }, { script: 'n', press: 'n' },
  { script: 'ñ', composed: 'ñ', code: 'Semicolon' }, { script: 'á', composed: 'á', code: 'KeyA' },
  { script: '<Alt-Left>', alt: 'ArrowLeft' }, { script: 'X', press: 'X' },
  { script: '<Backspace>', press: 'Backspace' }, { script: '<Ctrl-Left>', ctrl: 'ArrowLeft' },
  { script: '<End>', press: 'End' }, { script: '<Home>', press: 'Home' },
  { script: '<Ctrl-Right>', ctrl: 'ArrowRight' },
];

async function keyScreens() {
  headless(keys.map((key, i) => `${key.script}<shot:key${i}.png>`).join('\n') + '\n');
  const screens = new Set(keys.map((key, i) => fs.readFileSync(path.join(expected, `key${i}.png`)).toString('base64')));
  check(screens.size >= 12, `the keys give ${screens.size} different screens`);
  for (const scale of [1, 2]) {
    const page = await openPage(`?scale=${scale}`);
    let wrong = 0;
    for (let i = 0; i < keys.length; ++i) {
      await typeKey(page, keys[i]);
      const count = await differences(page, `key${i}.png`);
      if (count !== 0) console.log(`  after key ${i} (${keys[i].script}) at scale ${scale}: ${count} pixels differ`);
      wrong += count;
    }
    check(wrong === 0, `${keys.length} keys give the headless screens at scale ${scale}`);
    await page.close();
  }
}

// The mouse: clicks on the bars, a drag and a click in the zoomed glyph.
async function mouseScreens() {
  const cell = (row, col) => [8 + 30 * col + 15, 144 + Math.floor(240 * row / 9) + 13];
  const bar = (row, col) => [col * 8 + 4, (row + 3) * 16 + 8];
  const actions = [
    { script: `<click:${bar(2, 52)}>`, click: bar(2, 52) },
    { script: `<click:${bar(1, 4)}>`, click: bar(1, 4) },
    { script: '<wheel:2>', wheel: [-120, -120] }, { script: '<wheel:-1>', wheel: [120] },
    { script: '<Enter>', press: 'Enter' },
    { script: `<drag:${cell(0, 1)},${cell(8, 1)}>`, drag: [cell(0, 1), cell(8, 1)] },
    { script: `<click:${cell(8, 0)}>`, click: cell(8, 0) },
  ];
  headless(actions.map((a, i) => `${a.script}<shot:mouse${i}.png>`).join('\n') + '\n');
  const screens = new Set(actions.map((a, i) => fs.readFileSync(path.join(expected, `mouse${i}.png`)).toString('base64')));
  check(screens.size === actions.length, `each mouse action changes the screen (${screens.size} of ${actions.length})`);
  const page = await openPage('?scale=2');
  const box = await (await page.$('#screen')).boundingBox();
  const at = ([x, y]) => [box.x + (x + 0.5) * 2, box.y + (y + 0.5) * 2];
  let wrong = 0;
  for (let i = 0; i < actions.length; ++i) {
    const action = actions[i];
    if (action.click) {
      await page.mouse.click(...at(action.click));
    } else if (action.wheel) {
      for (const deltaY of action.wheel) await page.mouse.wheel({ deltaY });
    } else if (action.drag) {
      const [from, to] = action.drag;
      await page.mouse.move(...at(from));
      await page.mouse.down();
      await page.mouse.move(...at(to), { steps: Math.abs(to[1] - from[1]) + Math.abs(to[0] - from[0]) });
      await page.mouse.up();
    } else {
      await page.keyboard.press(action.press);
    }
    await waitIdle(page);
    const count = await differences(page, `mouse${i}.png`);
    if (count !== 0) console.log(`  after mouse action ${i}: ${count} pixels differ`);
    wrong += count;
  }
  check(wrong === 0, 'mouse clicks and a drag give the headless screens');
  await page.close();
}

// At rest on the main bar and in the name field no callback runs.
async function atRest() {
  const page = await openPage('?scale=1');
  check((await page.evaluate(() => window.policyViolations)).length === 0,
        'the page runs under its Content-Security-Policy with nothing refused');
  for (const [where, keysBefore] of [['the main bar', []], ['the name field', ['f', 'g', 'n']]]) {
    for (const key of keysBefore) await typeKey(page, { press: key });
    const before = await page.evaluate(() => window.callbacksRun);
    await sleep(5000);
    const after = await page.evaluate(() => window.callbacksRun);
    check(after === before, `no timer or animation frame runs at rest on ${where} (${after - before} ran)`);
  }
  await page.close();
}

// A font of 2306 bytes: the header, then character n's rows all n.
function numberedFont(seed) {
  const bytes = Buffer.alloc(2306);
  bytes[0] = 0; bytes[1] = 255;
  for (let i = 2; i < bytes.length; ++i) bytes[i] = ((i - 2) / 9 + seed) & 0xFF;
  return bytes;
}

async function storedBytes(page, name) {
  return page.evaluate((name) => {
    try { return Array.from(FS.readFile('/marbeta/' + name)); } catch (error) { return null; }
  }, name);
}

async function waitForFile(file) {
  for (let i = 0; i < 300 && !fs.existsSync(file); ++i) await sleep(20);
  await sleep(100);
  return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

async function files() {
  const font = numberedFont(0);
  const source = path.join(temporaryDirectory('source-'), 'Letras.qls');
  fs.writeFileSync(source, font);
  const downloads = temporaryDirectory('downloads-');

  // In through the picker: stored and listed.
  let page = await openPage('?scale=1', downloads);
  const picker = await page.$('#file-picker');
  await picker.uploadFile(source);
  for (let i = 0; i < 100 && !(await storedBytes(page, 'Letras.qls')); ++i) await sleep(20);
  check(Buffer.from((await storedBytes(page, 'Letras.qls')) || []).equals(font),
        'a font put in through the picker is stored');
  check(await page.$('#files li[data-name="Letras.qls"]') !== null, 'the stored font is listed');

  // A drop on the canvas while the main bar waits reads it, as --font does.
  const dropped = numberedFont(7);
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'Soltada.qls'));
    document.getElementById('screen').dispatchEvent(
      new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, Array.from(dropped));
  for (let i = 0; i < 100 && !(await storedBytes(page, 'Soltada.qls')); ++i) await sleep(20);
  await waitIdle(page);
  fs.writeFileSync(path.join(expected, 'Soltada.qls'), dropped);
  headless('<shot:dropped.png>\n', ['--font', 'Soltada.qls']);
  check(await differences(page, 'dropped.png') === 0, 'a font dropped on the canvas is read as --font reads it');
  await page.close();

  // One changed pixel and a save: the download is what the headless editor saves.
  const save = '<Space><Right><Enter>c<Enter><Space><Enter><Esc>fgn<Enter><Enter>';
  const headlessDir = temporaryDirectory('save-');
  fs.writeFileSync(path.join(headlessDir, 'Letras.qls'), font);
  headless(save + '\n', ['--font', 'Letras.qls'], headlessDir);
  const saved = fs.readFileSync(path.join(headlessDir, 'Letras.qls'));
  check(!saved.equals(font), 'the headless editor saved a changed font');
  page = await openPage('?scale=1&font=Letras.qls', downloads);
  for (const key of ['Space', 'ArrowRight', 'Enter', 'c', 'Enter', 'Space', 'Enter', 'Escape', 'f', 'g',
                     'n', 'Enter', 'Enter'])
    await typeKey(page, { press: key === 'Space' ? ' ' : key });
  const download = await waitForFile(path.join(downloads, 'Letras.qls'));
  check(download !== null && download.equals(saved), 'the saved font is downloaded with the headless bytes');
  await page.close();

  // After a reload the font is still there, as saved.
  page = await openPage('?scale=1', downloads);
  check(await page.$('#files li[data-name="Letras.qls"]') !== null, 'after a reload the font is listed');
  check(Buffer.from((await storedBytes(page, 'Letras.qls')) || []).equals(saved),
        'after a reload the stored font is the saved one');
  await page.close();

  // Storage refused: the save fails and the stored font stays as it was.
  page = await openPage('?scale=1&font=Letras.qls', downloads);
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('refused by the test', 'QuotaExceededError');
    };
  });
  for (const key of ['Space', 'ArrowRight', 'Enter', 'c', 'Enter', 'Space', 'Enter', 'Escape', 'f', 'g',
                     'n', 'Enter', 'Enter'])
    await typeKey(page, { press: key === 'Space' ? ' ' : key });
  check(page.messages.some((text) => text.includes('refused to store Letras.qls')),
        'the browser refused the save');
  check(Buffer.from((await storedBytes(page, 'Letras.qls')) || []).equals(saved),
        'a refused save leaves the font in the file system as it was');
  await page.close();
  page = await openPage('?scale=1', downloads);
  check(Buffer.from((await storedBytes(page, 'Letras.qls')) || []).equals(saved),
        'a refused save leaves the stored font as it was');

  // The list's delete removes the stored file for good.
  await page.click('#files li[data-name="Soltada.qls"] button:last-child');
  for (let i = 0; i < 100 && await page.$('#files li[data-name="Soltada.qls"]'); ++i) await sleep(20);
  await page.close();
  page = await openPage('?scale=1', downloads);
  check(await storedBytes(page, 'Soltada.qls') === null && await page.$('#files li[data-name="Soltada.qls"]') === null,
        'a file deleted from the list is gone after a reload');
  await page.close();
}

// Tones as the headless host logs them, none while the options say silence.
async function tones() {
  const script = 'o<Left>s<Left>';
  fs.writeFileSync(path.join(expected, 'keys.txt'), script);
  try {
    execFileSync(marbeta, ['--headless', '--keys', 'keys.txt', '--sound-log', 'tones.log'],
                 { cwd: expected, stdio: 'pipe' });
  } catch (error) {
    if (error.status !== 3) throw error;
  }
  const logged = fs.readFileSync(path.join(expected, 'tones.log'), 'utf8').trim().split('\n');
  const page = await openPage('?scale=1');
  for (const key of ['o', 'ArrowLeft', 's', 'ArrowLeft']) await typeKey(page, { press: key });
  const played = await page.evaluate(() => window.tones);
  check(logged.length === 1 && JSON.stringify(played) === JSON.stringify(logged),
        `the tones are the headless host's (${played.join(', ')}; ${logged.join(', ')})`);
  await page.close();
}

// Caps Lock followed as the page's events report it, and Shift-Caps Lock
// as the QL's Ins, in the name field. (The DevTools' keys carry no lock
// state, so these two events are the page's own, as a keyboard's would be.)
async function capsLock() {
  const steps = [
    { script: '<CapsLock>', down: { key: 'CapsLock', code: 'CapsLock', modifierCapsLock: true } },
    // Every key event tells the lock's state, this one too.
    { script: 'a', down: { key: 'a', code: 'KeyA', modifierCapsLock: true } },
    { script: '<CapsLock>', down: { key: 'CapsLock', code: 'CapsLock', modifierCapsLock: false } },
    { script: '<Ins>', down: { key: 'CapsLock', code: 'CapsLock', shiftKey: true } },
  ];
  headless('fgn<shot:caps-start.png>' + steps.map((step, i) => `${step.script}<shot:caps${i}.png>`).join('') + '\n');
  const page = await openPage('?scale=1');
  for (const key of ['f', 'g', 'n']) await typeKey(page, { press: key });
  let wrong = await differences(page, 'caps-start.png');
  for (let i = 0; i < steps.length; ++i) {
    if (steps[i].down) {
      await page.evaluate((init) => {
        window.dispatchEvent(new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true }));
        window.dispatchEvent(new KeyboardEvent('keyup', { ...init, shiftKey: false, bubbles: true, cancelable: true }));
      }, steps[i].down);
      await waitIdle(page);
    } else {
      await typeKey(page, steps[i]);
    }
    const count = await differences(page, `caps${i}.png`);
    if (count !== 0) console.log(`  after ${steps[i].script}: ${count} pixels differ`);
    wrong += count;
  }
  const screens = new Set(steps.map((step, i) => fs.readFileSync(path.join(expected, `caps${i}.png`)).toString('base64')));
  check(wrong === 0 && screens.size >= 3, `Caps Lock and Shift-Caps Lock give the headless screens (${screens.size} screens)`);
  await page.close();
}

// The keys the editor uses never reach the browser's own actions.
async function keptKeys() {
  const page = await openPage('?scale=1');
  for (const key of ['F1', 'Escape', 'F3', 'F5', 'Backspace', 'Tab', 'Alt', 'F10', 'F12']) {
    await page.keyboard.press(key);
    await waitIdle(page);
  }
  const left = await page.evaluate(() => window.defaultsLeft);
  check(left.length === 0, `the editor's keys are kept from the browser (${left.join(' ') || 'all kept'})`);
  await page.close();
}

// Quitting ends the program, and the page says so.
async function quitting() {
  const page = await openPage('?scale=1');
  await page.keyboard.press('Escape');
  await waitIdle(page);
  await page.keyboard.press('s');
  for (let i = 0; i < 100 && await page.$eval('#ended', (e) => e.hidden); ++i) await sleep(20);
  check(!(await page.$eval('#ended', (e) => e.hidden)), 'after quitting the page offers to start again');
  await page.close();
}

try {
  await keyScreens();
  await mouseScreens();
  await files();
  await tones();
  await capsLock();
  await keptKeys();
  await quitting();
  await atRest();
  check(foreign.length === 0, 'no request leaves the page\'s origin' +
        (foreign.length ? ': ' + foreign.join(' ') : ''));
} catch (error) {
  failures.push(String(error && error.stack || error));
  console.log(error);
} finally {
  await browser.close();
  server.close();
  for (const made of temporary) fs.rmSync(made, { recursive: true, force: true });
}
if (failures.length > 0) {
  console.log(`${failures.length} failed:\n  ` + failures.join('\n  '));
  process.exit(1);
}
