// The page's costs in Debian's headless Chromium, served from 127.0.0.1 as a static host
// serves it (gzip): time from navigation to ready for input, bytes transferred, a key in the
// grid to the screen, a full CSV imported, a BPS patch made. A benchmark that reports; it
// fails only when the page cannot be driven.
//   node bench/web_page.mjs [BUILD_WEB_FOLDER]   (npm ci in tests/web first)
import { cpus, loadavg } from 'node:os';
import { mkdtemp, readdir, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from '../tests/web/serve.mjs';
import { startBrowser } from '../tests/web/browser.mjs';
import { nativeFolder, root } from '../tests/web/native.mjs';

const webFolder = resolve(process.argv[2] ?? process.env.VORL_WEB_DIR ?? join(root, 'build-web'));
const runs = Number(process.env.VORL_BENCH_RUNS ?? 15);

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), p90: at(0.9), max: sorted[sorted.length - 1], runs: sorted.length };
}

const format = (s, unit) => `median ${s.median.toFixed(1)} ${unit}, 90th percentile ${s.p90.toFixed(1)}, max ${s.max.toFixed(1)} (${s.runs} runs)`;

const native = await nativeFolder();
native.makeSample('sample.nes');
const fullCsv = native.tables('export', 'sample.nes').stdout;
// Every match changed, so that the import plans and writes all 46.
await native.write('full.csv', fullCsv.replace(/^(Chapter \d,\d+,0x[0-9A-F]+,[^,]*,)(\d+)/gm, (_, head, odds) => `${head}${(Number(odds) + 1) % 256}`));

const server = await serve(webFolder);
const chromium = await startBrowser();
const loadAverageBefore = loadavg();
const ready = [];
const transferred = [];
for (let run = 0; run < runs; run += 1) {
  // A context of its own each time: nothing cached, no service worker yet, a first visit.
  const context = await chromium.browser.createBrowserContext();
  const page = await context.newPage();
  server.reset();
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready="true"]');
  ready.push(await page.evaluate(() => performance.getEntriesByName('vorl-ready')[0].startTime));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await new Promise((r) => setTimeout(r, 200));
  transferred.push(server.sent());
  await context.close();
}

const page = await chromium.browser.newPage();
await page.setViewport({ width: 1024, height: 800 });
await page.goto(server.url);
await page.waitForSelector('body[data-ready="true"]');
const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
await chooser.accept([native.path('sample.nes')]);
await page.waitForSelector('#matches-section:not([hidden])');

// From the key's event to the first moment after the frame that shows its effect: the page's
// handlers, then style, layout and paint of that frame, which run before a task queued
// inside its animation frame callback.
await page.evaluate(() => {
  window.keyTimes = [];
  document.addEventListener('keydown', (event) => {
    const pressed = event.timeStamp;
    requestAnimationFrame(() => setTimeout(() => window.keyTimes.push(performance.now() - pressed), 0));
  }, true);
});
async function keys(focus, key, count) {
  await page.focus(focus);
  for (let k = 0; k < count; k += 1) {
    await page.keyboard.press(typeof key === 'function' ? key(k) : key);
    await new Promise((r) => setTimeout(r, 30));
  }
}
await keys('#c3-1', (k) => (k % 2 ? 'ArrowUp' : 'ArrowDown'), runs * 2);
const selectKeys = await page.evaluate(() => window.keyTimes.splice(0));
await page.click('#o3-2', { clickCount: 3 });
await keys('#o3-2', (k) => (k % 3 === 2 ? 'Backspace' : String(k % 10)), runs * 3);
const oddsKeys = await page.evaluate(() => window.keyTimes.splice(0));

// Every other import puts back what the one before changed: 46 matches changed each time.
await writeFile(native.path('sample.csv'), fullCsv);
for (let run = 0; run < runs; run += 1) {
  const [csv] = await Promise.all([page.waitForFileChooser(), page.click('#import')]);
  await csv.accept([native.path(run % 2 ? 'sample.csv' : 'full.csv')]);
  await page.waitForFunction((n) => performance.getEntriesByName('vorl-import').length === n, {}, run + 1);
}
const imports = await page.evaluate(() => performance.getEntriesByName('vorl-import').map((e) => e.duration));

const downloads = await mkdtemp(join(tmpdir(), 'vorl-bench-downloads-'));
const session = await page.createCDPSession();
await session.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
for (let run = 0; run < runs; run += 1) {
  await page.click('#download-bps');
  await page.waitForFunction((n) => performance.getEntriesByName('vorl-patch').length === n, {}, run + 1);
}
const patches = await page.evaluate(() => performance.getEntriesByName('vorl-patch').map((e) => e.duration));
const loadAverageAfter = loadavg();
await chromium.close();
await server.close();

const sizes = {};
for (const name of (await readdir(webFolder)).sort()) sizes[name] = (await stat(join(webFolder, name))).size;
const report = [
  `web page benchmark, ${new Date().toISOString()}, ${cpus().length} CPUs (${cpus()[0].model.trim()}), load ${loadAverageBefore.map((l) => l.toFixed(2)).join(' ')} before, ${loadAverageAfter.map((l) => l.toFixed(2)).join(' ')} after`,
  `ready for input after navigation (first visit): ${format(summary(ready), 'ms')}; goal 300 ms`,
  `transferred on a first visit, gzip: ${format(summary(transferred.map((b) => b / 1024)), 'KiB')}; goal 400 KB`,
  `files as built: ${Object.entries(sizes).map(([n, b]) => `${n} ${(b / 1024).toFixed(1)} KiB`).join(', ')}`,
  `key in the grid to the screen, contender list (ArrowDown/ArrowUp): ${format(summary(selectKeys), 'ms')}; goal 16 ms`,
  `key in the grid to the screen, odds box (digits, Backspace): ${format(summary(oddsKeys), 'ms')}; goal 16 ms`,
  `full CSV (46 rows) imported and shown: ${format(summary(imports), 'ms')}; goal 20 ms`,
  `BPS patch made: ${format(summary(patches), 'ms')}; goal 20 ms`,
];
console.log(report.join('\n'));
