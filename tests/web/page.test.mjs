// The page in Debian's Chromium as a person uses it: the sample image opened through the
// file chooser, a match edited by keyboard alone, table files imported, and every download
// compared byte for byte with what vorl-tables makes from the same inputs. Also what a
// screen reader is given, an accessibility audit, the screenshots kept for a person to look
// at, and a page that asks nothing of the network once loaded.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './serve.mjs';
import { catchDownloads, startBrowser } from './browser.mjs';
import { lines, nativeFolder, root } from './native.mjs';

const webFolder = process.env.VORL_WEB_DIR ?? join(root, 'build-web');
const screenshots = join(process.env.VORL_WEB_CHECK_DIR ?? join(root, 'build-web-check'), 'screenshots');
const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let server;
let chromium;
let page;
let download;
let native;
const problems = [];

async function messages() {
  return page.$$eval('#messages p', (paragraphs) => paragraphs.map((p) => p.textContent));
}

async function openThroughChooser(selector, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(selector)]);
  await chooser.accept([file]);
}

async function waitForMessage(text) {
  await page.waitForFunction((t) => document.getElementById('messages').textContent.includes(t), {}, text);
}

// What the page shows of row `index`: each contender's text as a table file holds it (empty
// for no monster) and its odds, the changed mark, and the count line.
async function shownRow(index) {
  return page.evaluate((i) => {
    const row = document.querySelectorAll('#matches tbody tr:not(.table-row)')[i];
    const selects = [...row.querySelectorAll('select')];
    return {
      contenders: selects.map((s) => (s.value === '255' ? '' : s.selectedOptions[0].textContent)),
      odds: [...row.querySelectorAll('input')].map((input) => input.value),
      changed: row.classList.contains('changed'),
      mark: row.querySelector('.changed-mark').textContent,
      revertable: !row.querySelector('.changed-cell button').disabled,
    };
  }, index);
}

async function changedCount() {
  return page.$eval('#changed-count', (e) => e.textContent);
}

async function tabTo(id) {
  for (let presses = 0; presses < 12; presses += 1) {
    if (await page.evaluate(() => document.activeElement.id) === id) return;
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reached #${id}`);
}

// The sample's rows as vorl-tables exports them.
async function exportedRows(rom) {
  return JSON.parse(native.tables('export', rom, '--format', 'json').stdout);
}

function csvLine(row) {
  const field = (text) => (/[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text);
  const values = [row.table, row.match];
  for (let k = 1; k <= 4; k += 1) values.push(field(row[`monster${k}`]), row[`odds${k}`]);
  return values.join(',');
}
const csvHeader = 'table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4';

before(async () => {
  server = await serve(webFolder);
  chromium = await startBrowser();
  download = await catchDownloads(chromium.browser, await mkdtemp(join(tmpdir(), 'vorl-web-downloads-')));
  native = await nativeFolder();
  native.makeSample('sample.nes');
  native.copy('sample.nes', 'modified.nes');
  page = await chromium.browser.newPage();
  await page.setViewport({ width: 1024, height: 800 });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) => console.error(`CSP: ${event.violatedDirective}`));
  });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready="true"]');
  await page.evaluate(() => navigator.serviceWorker.ready);
});

after(async () => {
  await chromium?.close();
  await server?.close();
});

describe('the page in a browser', () => {
  const requestsAfterLoad = [];

  test('a file is taken or refused as the editor takes it, in the editor\'s words', async () => {
    page.on('request', (request) => {
      if (/^https?:/.test(request.url())) requestsAfterLoad.push(request.url());
    });
    const sample = await native.read('sample.nes');
    const cases = [
      {
        name: 'short.nes',
        bytes: sample.subarray(0, 524287),
        opens: false,
        messages: ['short.nes is too short for a Dragon Warrior 4 ROM: 524,287 bytes, at least 524,288.'],
      },
      {
        name: 'headerless.nes',
        bytes: Buffer.concat([Buffer.alloc(16), sample.subarray(16)]),
        opens: true,
        messages: [
          'headerless.nes opened: 46 matches in both tables.',
          'headerless.nes does not look like a Dragon Warrior 4 ROM with its header: it has no iNES header. A save may write where the game does not read.',
        ],
      },
    ];
    for (const c of cases) {
      await native.write(c.name, c.bytes);
      await openThroughChooser('#open', native.path(c.name));
      await waitForMessage(c.name);
      assert.deepEqual(await messages(), c.messages);
      assert.equal(await page.$eval('#matches-section', (e) => e.hidden), !c.opens, c.name);
      assert.equal(await page.$eval('#download-rom', (e) => e.disabled), !c.opens, c.name);
    }
  });

  test('a ROM dropped on the page opens as one chosen does', async () => {
    const bytes = [...(await native.read('sample.nes'))];
    await page.evaluate((content) => {
      const dropped = new DataTransfer();
      dropped.items.add(new File([new Uint8Array(content)], 'dropped.nes'));
      document.querySelector('main').dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
    }, bytes);
    await waitForMessage('dropped.nes opened');
    assert.deepEqual(await messages(), ['dropped.nes opened: 46 matches in both tables.']);
    assert.equal(await page.$eval('#matches-section', (e) => e.hidden), false);
  });

  test('the sample opens through the file chooser: both tables, 46 rows, as vorl-tables reads them', async () => {
    await openThroughChooser('#open', native.path('sample.nes'));
    await waitForMessage('sample.nes opened');
    const expected = await exportedRows('sample.nes');
    assert.equal(expected.length, 46);
    const offsets = await page.$$eval('#matches td.offset', (cells) => cells.map((c) => c.textContent));
    assert.deepEqual(offsets, expected.map((row) => row.offset));
    for (const index of [0, 25, 26, 45]) {
      const row = expected[index];
      assert.deepEqual(await shownRow(index), {
        contenders: [row.monster1, row.monster2, row.monster3, row.monster4],
        odds: [row.odds1, row.odds2, row.odds3, row.odds4].map(String),
        changed: false,
        mark: '',
        revertable: false,
      });
    }
    assert.equal(await changedCount(), '0 matches differ from the file as opened.');
  });

  test('odds are whole numbers 0 to 255; any other text is refused in the tables tool\'s words', async () => {
    // Chapter 5 match 2's first odds box, against the same texts in the odds1 column of a
    // table file that vorl-tables imports.
    const cases = [
      { text: '300', refused: true },
      { text: '-1', refused: true },
      { text: '2.5', refused: true },
      { text: 'x', refused: true },
      { text: '', refused: true },
      { text: '255', odds: '255' },
      { text: '7.0', odds: '7' },
      { text: '0', odds: '0' },
    ];
    const refused = cases.filter((c) => c.refused);
    const rows = await exportedRows('sample.nes');
    await native.write('odds.csv', [csvHeader, ...refused.map((c, k) => csvLine({ ...rows[k], odds1: c.text }))].join('\n'));
    const nativeWords = lines(native.tables('import', 'modified.nes', 'odds.csv').stderr)
      .slice(0, refused.length)
      .map((line) => line.replace(/^odds\.csv:\d+:\d+: /, ''));
    const box = '#o1-0';
    for (const c of cases) {
      await page.click(box, { clickCount: 3 });
      await page.keyboard.press('Backspace');
      if (c.text) await page.keyboard.type(c.text);
      await page.keyboard.press('Tab');
      const invalid = await page.$eval(box, (e) => e.getAttribute('aria-invalid'));
      if (c.refused) {
        assert.equal(invalid, 'true', c.text);
        assert.deepEqual(await messages(), [`Chapter 5 match 2: ${nativeWords[refused.indexOf(c)]}`], c.text);
      } else {
        assert.equal(invalid, 'false', c.text);
        assert.equal((await shownRow(1)).odds[0], c.odds, c.text);
      }
    }
    assert.equal((await shownRow(1)).changed, true);
    await page.click('button[aria-label="Revert Chapter 5 match 2"]');
    assert.deepEqual(await messages(), ['Chapter 5 match 2 reverted to the file as opened.']);
    assert.equal((await shownRow(1)).changed, false);
    assert.equal(await page.$eval(box, (e) => e.value), String(rows[1].odds1));
    assert.equal(await changedCount(), '0 matches differ from the file as opened.');
  });

  test('one match edited by keyboard alone: a contender from the list and its odds', async () => {
    await page.focus('#c0-0');
    // The picker's list: its empty entry first, as "no monster", then the names, then the
    // IDs without one; every ID once.
    const entries = await page.$eval('#c0-0', (s) => [...s.options].map((o) => [Number(o.value), o.textContent]));
    assert.equal(entries.length, 256);
    assert.equal(new Set(entries.map(([id]) => id)).size, 256);
    assert.deepEqual(entries[0], [255, 'no monster']);
    assert.deepEqual(entries.slice(-60), Array.from({ length: 60 }, (_, k) => [0xc3 + k, `#${(0xc3 + k).toString(16).toUpperCase()}`]));
    assert.deepEqual(entries.find(([id]) => id === 0), [0, 'Slime']);
    const before = await shownRow(0);
    const next = await page.$eval('#c0-0', (s) => s.options[s.selectedIndex + 1].textContent);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'o0-0');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.type('77');
    await page.keyboard.press('Tab');
    const after = await shownRow(0);
    assert.deepEqual(after, {
      contenders: [next === 'no monster' ? '' : next, ...before.contenders.slice(1)],
      odds: ['77', ...before.odds.slice(1)],
      changed: true,
      mark: 'changed',
      revertable: true,
    });
    assert.equal(await changedCount(), '1 match differs from the file as opened.');
    // The same edit, made by vorl-tables, is what the downloads are held to.
    const edited = { ...(await exportedRows('sample.nes'))[0], monster1: after.contenders[0], odds1: 77 };
    await native.write('edit.csv', `${csvHeader}\n${csvLine(edited)}\n`);
    assert.equal(native.tables('import', 'modified.nes', 'edit.csv').status, 0);
  });

  test('an import with one bad row applies nothing and says what vorl-tables says; a good one applies', async () => {
    const rows = await exportedRows('sample.nes');
    const good = { ...rows[28], monster2: 'Slime', odds2: 99 };
    const bad = { ...rows[29], monster3: 'Slme' };
    await native.write('bad.csv', `${csvHeader}\n${csvLine(good)}\n${csvLine(bad)}\n`);
    await native.write('good.csv', `${csvHeader}\n${csvLine(good)}\n`);

    const refused = native.tables('import', 'modified.nes', 'bad.csv');
    assert.equal(refused.status, 1);
    await openThroughChooser('#import', native.path('bad.csv'));
    await waitForMessage('nothing written');
    const shown = await messages();
    assert.deepEqual(shown, lines(refused.stderr));
    assert.match(shown[0], /^bad\.csv:3:\d+: unknown monster "Slme"/);
    assert.equal(await changedCount(), '1 match differs from the file as opened.');

    const applied = native.tables('import', 'modified.nes', 'good.csv');
    assert.equal(applied.status, 0);
    await openThroughChooser('#import', native.path('good.csv'));
    await waitForMessage('changed');
    assert.deepEqual(await messages(), lines(applied.stdout));
    assert.equal((await shownRow(28)).changed, true);
    assert.equal(await changedCount(), '2 matches differ from the file as opened.');
  });

  test('the changes are listed as vorl-tables diff lists them', async () => {
    const diff = native.tables('diff', 'sample.nes', 'modified.nes');
    assert.equal(diff.status, 1);
    assert.equal(await page.$eval('#diff', (e) => e.textContent), diff.stdout);
  });

  test('leaving with changes neither downloaded nor saved asks first', async () => {
    const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
      resolve(dialog.type());
      await dialog.dismiss();
    }));
    await page.evaluate(() => setTimeout(() => window.location.reload(), 0));
    assert.equal(await asked, 'beforeunload');
    assert.equal(await changedCount(), '2 matches differ from the file as opened.');
  });

  test('every download is byte for byte what vorl-tables makes from the same inputs', async () => {
    for (const args of [
      ['patch', 'sample.nes', 'modified.nes', '--output', 'sample.ips'],
      ['patch', 'sample.nes', 'modified.nes', '--output', 'sample.bps'],
      ['export', 'modified.nes', '--output', 'sample.csv'],
      ['export', 'modified.nes', '--format', 'json', '--output', 'sample.json'],
    ]) {
      assert.equal(native.tables(...args).status, 0, args.join(' '));
    }
    const cases = [
      { button: '#download-rom', name: 'sample.nes', native: 'modified.nes' },
      { button: '#download-ips', name: 'sample.ips', native: 'sample.ips' },
      { button: '#download-bps', name: 'sample.bps', native: 'sample.bps' },
      { button: '#export-csv', name: 'sample.csv', native: 'sample.csv' },
      { button: '#export-json', name: 'sample.json', native: 'sample.json' },
    ];
    for (const c of cases) {
      const file = await download(() => page.click(c.button));
      assert.equal(file.name, c.name);
      assert.ok(file.bytes.equals(await native.read(c.native)), `${c.name} differs from vorl-tables' ${c.native}`);
    }
    assert.notDeepEqual(await native.read('modified.nes'), await native.read('sample.nes'));
  });

  // The browser's picker cannot be driven headless: a stand-in picker hands over a handle on
  // the file `window.standIn.file` names, which stays the file of that handle; what is
  // written replaces the file's bytes when the writable closes, as the browser's move does.
  async function putStandIn(name, bytes) {
    await page.evaluate((fileName, content) => {
      window.standIn ??= { picks: 0 };
      window.standIn.file = { name: fileName, bytes: new Uint8Array(content) };
      window.showOpenFilePicker = async () => {
        window.standIn.picks += 1;
        const file = window.standIn.file;
        return [{
          name: file.name,
          requestPermission: async () => 'granted',
          getFile: async () => new File([file.bytes], file.name),
          createWritable: async () => {
            const parts = [];
            return {
              write: async (data) => { parts.push(new Uint8Array(data)); },
              close: async () => { file.bytes = new Uint8Array(await new Blob(parts).arrayBuffer()); },
            };
          },
        }];
      };
    }, name, [...bytes]);
  }

  // Another program writes `bytes` into the stand-in file.
  async function writeStandIn(bytes) {
    await page.evaluate((content) => { window.standIn.file.bytes = new Uint8Array(content); }, [...bytes]);
  }

  // Save pressed: the messages it shows, whether as an error, the stand-in file's bytes
  // after it, and how many times the picker was asked so far.
  async function pressSave() {
    const [shown, isError, bytes, picks] = await page.evaluate(async () => {
      const region = document.getElementById('messages');
      region.replaceChildren();
      document.getElementById('save').click();
      while (region.textContent === '') await new Promise((resolve) => setTimeout(resolve, 10));
      return [[...region.children].map((p) => p.textContent), region.classList.contains('error'),
        Array.from(window.standIn.file.bytes), window.standIn.picks];
    });
    return { messages: shown, isError, bytes: Buffer.from(bytes), picks };
  }

  // Sets odds 1 of row `index` by keyboard; the row as vorl-tables exports it then.
  async function typeOdds(index, rows) {
    const odds = (rows[index].odds1 + 1) % 256;
    await page.click(`#o${index}-0`, { clickCount: 3 });
    await page.keyboard.type(String(odds));
    await page.keyboard.press('Tab');
    return { ...rows[index], odds1: odds };
  }

  test('Save writes the changed matches into the file it is given, keeping the file\'s other bytes', async () => {
    // Another program changed the file outside the tables since it was opened.
    const onDisk = Buffer.from(await native.read('sample.nes'));
    onDisk[0x100] ^= 0xff;
    const expected = Buffer.from(await native.read('modified.nes'));
    expected[0x100] ^= 0xff;
    await putStandIn('sample.nes', onDisk);
    const saved = await pressSave();
    assert.ok(saved.bytes.equals(expected));
    assert.deepEqual(saved.messages, ['Saved into sample.nes: 2 matches differ from the file as opened.']);
    assert.equal(saved.picks, 1);
    await native.write('saved.nes', saved.bytes);
  });

  test('a second Save writes what changed since the first, a match reverted to the file as opened too', async () => {
    const rows = await exportedRows('sample.nes');
    await page.click(`button[aria-label="Revert ${rows[28].table} match ${rows[28].match}"]`);
    const edited = await typeOdds(10, rows);
    await native.write('second.csv', [csvHeader, csvLine(rows[28]), csvLine(edited)].join('\n'));
    assert.equal(native.tables('import', 'saved.nes', 'second.csv').status, 0);
    const saved = await pressSave();
    assert.deepEqual(saved.messages, ['Saved into sample.nes: 2 matches differ from the file as opened.']);
    assert.ok(saved.bytes.equals(await native.read('saved.nes')), 'differs from what vorl-tables makes');
    // Into the file handed over at the first Save, without asking again.
    assert.equal(saved.picks, 1);
  });

  test('Save refuses a file whose tables are no longer what the page read, writes nothing and keeps the changes', async () => {
    const rows = await exportedRows('sample.nes');
    const unsaved = await typeOdds(12, rows);
    const saved = await native.read('saved.nes');
    const withRecordByte = (index) => {
      const bytes = Buffer.from(saved);
      bytes[Number(rows[index].offset) + 4] ^= 0x01;
      return bytes;
    };
    const other = { ...rows[40], monster2: 'Slime' };
    await native.copy('sample.nes', 'other.nes');
    await native.write('other.csv', `${csvHeader}\n${csvLine(other)}\n`);
    assert.equal(native.tables('import', 'other.nes', 'other.csv').status, 0);
    const hint = ' Save again to pick another file, or open this one again to see its tables as they are now.';
    const cases = [
      {
        name: 'a match the page changed, written by another program into the file saved into',
        file: 'sample.nes',
        bytes: withRecordByte(0),
        picked: false,
        said: `Not saved: sample.nes: Chapter 5 match 1 changed by another program since it was read.${hint}`,
      },
      {
        name: 'a match the page did not change, written by another program',
        file: 'sample.nes',
        bytes: withRecordByte(45),
        picked: true,
        said: `Not saved: sample.nes: Chapter 2 match 20 changed by another program since it was read.${hint}`,
      },
      {
        name: 'another ROM image picked',
        file: 'other.nes',
        bytes: await native.read('other.nes'),
        picked: true,
        said: `Not saved: other.nes: Chapter 5 match 1 changed by another program since it was read.${hint}`,
      },
      {
        name: 'the file cut short',
        file: 'sample.nes',
        bytes: saved.subarray(0, 300000),
        picked: true,
        said: 'Not saved: sample.nes is too short for a Dragon Warrior 4 ROM: 300,000 bytes, at least 524,288.',
      },
    ];
    let picks = 1;
    for (const c of cases) {
      // The first case writes into the file Save holds; after a refusal Save asks again.
      if (c.picked) await putStandIn(c.file, c.bytes);
      else await writeStandIn(c.bytes);
      const refused = await pressSave();
      picks += c.picked ? 1 : 0;
      assert.deepEqual(refused.messages, [c.said], c.name);
      assert.equal(refused.isError, true, c.name);
      assert.ok(refused.bytes.equals(c.bytes), `${c.name}: the file was written`);
      assert.equal(refused.picks, picks, c.name);
      assert.equal(await changedCount(), '3 matches differ from the file as opened.', c.name);
    }
    const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
      resolve(dialog.type());
      await dialog.dismiss();
    }));
    await page.evaluate(() => setTimeout(() => window.location.reload(), 0));
    assert.equal(await asked, 'beforeunload');

    // Saved at last into the file as the page last saved it, picked again.
    await native.write('third.csv', `${csvHeader}\n${csvLine(unsaved)}\n`);
    assert.equal(native.tables('import', 'saved.nes', 'third.csv').status, 0);
    await putStandIn('sample.nes', saved);
    const done = await pressSave();
    assert.deepEqual(done.messages, ['Saved into sample.nes: 3 matches differ from the file as opened.']);
    assert.ok(done.bytes.equals(await native.read('saved.nes')), 'differs from what vorl-tables makes');
    assert.equal(done.picks, picks + 1);
  });

  test('a screen reader is given a name for every control and hears each message', async () => {
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const nodes = [];
    const walk = (node) => {
      nodes.push(node);
      for (const child of node.children ?? []) walk(child);
    };
    walk(tree);
    const named = (role, name) => nodes.find((n) => n.role === role && n.name === name);
    const rows = await exportedRows('modified.nes');
    const cases = [
      { role: 'combobox', name: 'Chapter 5 match 1, contender 1', value: rows[0].monster1 },
      { role: 'combobox', name: 'Chapter 2 match 20, contender 4', value: rows[45].monster4 || 'no monster' },
      { role: 'textbox', name: 'Chapter 5 match 1, contender 1 odds', value: '77' },
      { role: 'rowheader', name: 'Chapter 5 match 1, changed' },
      { role: 'rowheader', name: 'Chapter 5 match 3' },
      { role: 'button', name: 'Revert Chapter 5 match 1' },
      { role: 'button', name: 'Open ROM…' },
      { role: 'button', name: 'Import CSV or JSON…' },
      { role: 'button', name: 'Download BPS patch' },
    ];
    for (const c of cases) {
      const node = named(c.role, c.name);
      assert.ok(node, `no ${c.role} named "${c.name}"`);
      if (c.value !== undefined) assert.equal(node.value, c.value, c.name);
    }
    assert.equal(named('button', 'Revert Chapter 5 match 3').disabled, true);
    const status = await page.$eval('#messages', (e) => [e.getAttribute('role'), e.getAttribute('aria-live'), e.textContent]);
    assert.deepEqual(status, ['status', 'polite', 'Saved into sample.nes: 3 matches differ from the file as opened.']);
  });

  test('an accessibility audit finds no violation, wide and narrow, light and dark', async () => {
    await page.click('#o0-1', { clickCount: 3 });
    await page.keyboard.type('999');
    await page.keyboard.press('Tab');
    await mkdir(screenshots, { recursive: true });
    // Evaluated through the debugger, which the page's content security policy leaves alone.
    await page.evaluate(axeSource);
    for (const width of [1024, 360]) {
      for (const scheme of ['light', 'dark']) {
        await page.setViewport({ width, height: 900 });
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
        await page.evaluate(() => window.scrollTo(0, 0));
        const result = await page.evaluate(() => window.axe.run(document));
        const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
        assert.deepEqual(found, [], `${width} px, ${scheme}`);
        await page.screenshot({ path: join(screenshots, `page-${width}-${scheme}.png`) });
        await page.$eval('#c0-0', (select) => {
          select.focus();
          select.scrollIntoView({ block: 'center' });
        });
        await page.screenshot({ path: join(screenshots, `page-${width}-${scheme}-table.png`) });
      }
    }
    // 320 px, and 1024 px at 200 % zoom: nothing wider than the window.
    for (const width of [320, 512]) {
      await page.setViewport({ width, height: 900 });
      const widest = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(widest <= width, `the page is ${widest} px wide in a window of ${width}`);
    }
  });

  test('once loaded the page asks nothing of the network, and it opens again offline', async () => {
    assert.deepEqual(requestsAfterLoad, []);
    // Kept, so that leaving asks nothing; then the host is gone, and the page loads all the same.
    await download(() => page.click('#download-rom'));
    await server.close();
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(problems, []);
  });
});
