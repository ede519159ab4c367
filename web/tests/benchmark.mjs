// Measures the web edition (figures in BENCHMARKS.md; not a test): the
// page's transfer size gzipped, page load to the first frame, a key event
// to the changed canvas pixel (and whether within the same animation
// frame), and the main thread's time at rest.
// Usage: node web/tests/benchmark.mjs PAGE_DIR WORK_DIR (WORK_DIR: where run.sh installed puppeteer-core)
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const [pageDir, work] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = createRequire(path.join(work, 'package.json'))('puppeteer-core');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let gzipped = 0;
for (const name of fs.readdirSync(pageDir))
  gzipped += zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), { level: 9 }).length;
console.log(`transfer size, gzipped: ${(gzipped / 1024).toFixed(0)} KiB`);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css' };
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://127.0.0.1').pathname;
  const file = path.join(pageDir, name === '/' ? 'index.html' : path.basename(name));
  fs.readFile(file, (error, data) => {
    if (error) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] });
    response.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });

const loads = [];
const keys = [];
for (let run = 0; run < 5; ++run) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.draws = [];
    const draw = CanvasRenderingContext2D.prototype.drawImage;
    CanvasRenderingContext2D.prototype.drawImage = function (...args) {
      if (this.canvas.id === 'screen') window.draws.push(performance.now());
      return draw.apply(this, args);
    };
    window.addEventListener('keydown', (event) => {
      window.keyAt = event.timeStamp;
      window.frameAt = null;
      requestAnimationFrame((now) => { window.frameAt = performance.now(); });
    }, true);
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/?scale=1`);
  await page.waitForFunction(() => window.draws.length > 0);
  loads.push(await page.evaluate(() => window.draws[0]));
  await sleep(300);
  for (const key of ['ArrowRight', 'ArrowLeft', 'ArrowRight', 'ArrowLeft']) {
    const drawn = await page.evaluate(() => window.draws.length);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.draws.length > n && window.frameAt !== null, {}, drawn);
    keys.push(await page.evaluate((n) => ({ delay: window.draws[n] - window.keyAt,
                                            sameFrame: window.draws[n] < window.frameAt }), drawn));
  }
  await page.close();
}
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`page load to first frame: median ${median(loads).toFixed(0)} ms of ${loads.length}`);
console.log(`key event to changed pixel: median ${median(keys.map((k) => k.delay)).toFixed(1)} ms, ` +
            `${keys.filter((k) => k.sameFrame).length} of ${keys.length} within the same animation frame`);

const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/?scale=1`);
await sleep(1000);
const session = await page.createCDPSession();
await session.send('Performance.enable');
const metric = async (name) => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
const before = await metric('TaskDuration');
await sleep(10000);
const after = await metric('TaskDuration');
console.log(`main thread busy at rest: ${((after - before) * 1000).toFixed(1)} ms in 10 s`);
await browser.close();
server.close();
