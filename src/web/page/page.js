// The page over the core: it hands bytes and texts to the module's WebSession and shows
// what comes back. Every rule and word is the core's; this file only wires controls to it.
// The build puts it into vorl.js after the module, whose factory is createVorl.

const $ = (id) => document.getElementById(id);
const hasFileSystemAccess = typeof window.showOpenFilePicker === 'function';

let core = null;
let session = null;
let roster = [];
// The file a Save writes into, once the user has chosen it (or dropped it, where the
// browser hands over a handle for a dropped file).
let saveHandle = null;
const rowsShown = [];

function say(lines, { isError = false } = {}) {
  const region = $('messages');
  region.replaceChildren(...[].concat(lines).map((line) => {
    const p = document.createElement('p');
    p.textContent = line;
    return p;
  }));
  region.classList.toggle('error', isError);
}

function plural(count, one, many) {
  return `${count} ${count === 1 ? one : many}`;
}

function baseName(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

// Every contender's <select> holds only its own entry until it is first used: 184 lists of
// 256 options built up front would hold the page up for longer than it takes to load.
let selectTemplate = null;
let rosterText = new Map();
function fillSelect(select) {
  if (select.options.length > 1) return;
  if (!selectTemplate) {
    selectTemplate = document.createElement('select');
    for (const entry of roster) selectTemplate.append(new Option(entry.text, String(entry.id)));
  }
  const value = select.value;
  select.replaceChildren(...selectTemplate.cloneNode(true).children);
  select.value = value;
}

function showContender(select, id) {
  if (select.options.length > 1) {
    select.value = String(id);
  } else {
    select.replaceChildren(new Option(rosterText.get(id), String(id), true, true));
  }
}

// A control's name says which match and contender it is; the label beside it, shown only
// where each match is a card, says the rest. The names are attributes rather than hidden
// text: 368 hidden labels cost every key a third more layout.
function labelled(control, id, name, shown) {
  control.id = id;
  control.setAttribute('aria-label', name);
  const label = document.createElement('label');
  label.htmlFor = id;
  label.className = 'cell-label';
  label.textContent = shown;
  return label;
}

function cell(tag, className, ...content) {
  const element = document.createElement(tag);
  element.className = className;
  element.append(...content);
  return element;
}

function buildRows() {
  const table = $('matches');
  for (const body of [...table.tBodies]) body.remove();
  rowsShown.length = 0;
  let body = null;
  for (let index = 0; index < session.rowCount(); index += 1) {
    const row = session.row(index);
    if (!body || body.dataset.table !== row.table) {
      body = document.createElement('tbody');
      body.dataset.table = row.table;
      const heading = cell('th', 'table-heading', row.table);
      heading.colSpan = 11;
      heading.scope = 'rowgroup';
      const headingRow = document.createElement('tr');
      headingRow.className = 'table-row';
      headingRow.append(heading);
      body.append(headingRow);
      table.append(body);
    }
    const tr = document.createElement('tr');
    const name = `${row.table} match ${row.match}`;
    const mark = cell('span', 'changed-mark');
    const matchCell = cell('th', 'match-name', cell('span', 'table-word', `${row.table} match `), String(row.match), ' ', mark);
    matchCell.scope = 'row';
    tr.append(matchCell, cell('td', 'offset', row.offset));
    const selects = [];
    const oddsInputs = [];
    for (let k = 0; k < 4; k += 1) {
      const select = document.createElement('select');
      const selectLabel = labelled(select, `c${index}-${k}`, `${name}, contender ${k + 1}`, `contender ${k + 1}`);
      select.addEventListener('focus', () => fillSelect(select));
      select.addEventListener('pointerdown', () => fillSelect(select));
      select.addEventListener('change', () => {
        session.setContender(index, k, Number(select.value));
        refreshRow(index);
      });
      const odds = document.createElement('input');
      odds.type = 'text';
      odds.inputMode = 'numeric';
      odds.autocomplete = 'off';
      odds.size = 3;
      const oddsLabel = labelled(odds, `o${index}-${k}`, `${name}, contender ${k + 1} odds`, 'odds');
      odds.addEventListener('input', () => takeOdds(index, k, odds, false));
      odds.addEventListener('change', () => takeOdds(index, k, odds, true));
      tr.append(cell('td', 'contender', selectLabel, select), cell('td', 'odds', oddsLabel, odds));
      selects.push(select);
      oddsInputs.push(odds);
    }
    const revert = document.createElement('button');
    revert.type = 'button';
    revert.textContent = 'Revert';
    revert.setAttribute('aria-label', `Revert ${name}`);
    revert.addEventListener('click', () => {
      session.revert(index);
      refreshRow(index, { values: true });
      say(`${name} reverted to the file as opened.`);
      rowsShown[index].selects[0].focus();
    });
    tr.append(cell('td', 'changed-cell', revert));
    body.append(tr);
    rowsShown.push({ tr, matchCell, selects, oddsInputs, mark, revert, name });
    refreshRow(index, { values: true, summary: false });
  }
}

function takeOdds(index, k, input, committed) {
  const problem = session.setOdds(index, k, input.value);
  setAttribute(input, 'aria-invalid', problem ? 'true' : 'false');
  if (problem && committed) say(`${rowsShown[index].name}: ${problem}`, { isError: true });
  // Once the box is left, it shows the odds as taken ("7" for "7.0").
  if (!problem && committed) input.value = String(session.row(index).odds[k]);
  refreshRow(index);
}

// A key asks only whether its own row now differs; the row's values are read from the
// module where they can have changed from outside the row's controls.
function refreshRow(index, { values = false, summary = true } = {}) {
  const shown = rowsShown[index];
  if (values) {
    const row = session.row(index);
    for (let k = 0; k < 4; k += 1) {
      showContender(shown.selects[k], row.ids[k]);
      shown.oddsInputs[k].value = String(row.odds[k]);
      setAttribute(shown.oddsInputs[k], 'aria-invalid', 'false');
    }
  }
  const changed = session.isChanged(index);
  shown.tr.classList.toggle('changed', changed);
  setText(shown.mark, changed ? 'changed' : '');
  setAttribute(shown.matchCell, 'aria-label', changed ? `${shown.name}, changed` : shown.name);
  shown.revert.disabled = !changed;
  if (summary) showSummary();
}

// Each text and attribute set only when it differs, so that a key that changes neither
// restyles, lays out nor tells assistive technology anything anew.
function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

function setAttribute(element, name, value) {
  if (element.getAttribute(name) !== value) element.setAttribute(name, value);
}

function showSummary() {
  const count = session.changedCount();
  setText($('changed-count'), `${plural(count, 'match differs', 'matches differ')} from the file as opened.`);
  const diff = session.diff();
  setText($('diff'), diff === '' ? 'No match differs from the file as opened.' : diff);
}

function showSession() {
  if (!roster.length) {
    roster = toArray(core.WebSession.roster());
    rosterText = new Map(roster.map((entry) => [entry.id, entry.text]));
  }
  buildRows();
  showSummary();
  $('file-name').textContent = session.name();
  $('matches-section').hidden = false;
  $('diff-section').hidden = false;
  for (const id of ['download-rom', 'download-ips', 'download-bps', 'import', 'export-csv', 'export-json', 'save']) {
    $(id).disabled = false;
  }
}

function toArray(list) {
  return Array.from({ length: list.length }, (_, k) => list[k]);
}

async function openFile(file, handle = null) {
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    say(core.WebSession.unreadableText(file.name, error.name, error.message), { isError: true });
    return;
  }
  if (session && session.hasUnkeptChanges() &&
      !window.confirm('The changes to the ROM now open are neither downloaded nor saved. Open another ROM all the same?')) {
    return;
  }
  const next = new core.WebSession();
  const outcome = next.open(file.name, bytes);
  if (!outcome.opened) {
    next.delete();
    say(outcome.message, { isError: true });
    return;
  }
  if (session) session.delete();
  session = next;
  saveHandle = handle;
  showSession();
  const opened = `${file.name} opened: ${session.rowCount()} matches in both tables.`;
  say(outcome.message ? [opened, outcome.message] : opened, { isError: outcome.message !== '' });
  rowsShown[0].selects[0].focus();
}

// User Timing marks around the work a person waits for, which the benchmark reads and the
// browser's performance panel shows.
function timed(name, work) {
  const start = performance.now();
  const result = work();
  performance.measure(name, { start, end: performance.now() });
  return result;
}

async function importFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  timed('vorl-import', () => {
    const result = session.importText(file.name, bytes);
    say(toArray(result.messages), { isError: !result.applied });
    for (let index = 0; index < rowsShown.length; index += 1) refreshRow(index, { values: true, summary: false });
    showSummary();
  });
}

async function save() {
  // The session saved into, should another ROM be opened while the file is written.
  const saving = session;
  try {
    if (!saveHandle) {
      [saveHandle] = await window.showOpenFilePicker({ id: 'rom', multiple: false });
    }
    if ((await saveHandle.requestPermission({ mode: 'readwrite' })) !== 'granted') {
      say(`Not saved: ${saveHandle.name} may not be written.`, { isError: true });
      return;
    }
    const file = await saveHandle.getFile();
    const step = saving.saveInto(file.name, new Uint8Array(await file.arrayBuffer()));
    if (step.refusal) {
      // The next Save asks for the file again, where a wrong one was picked.
      saveHandle = null;
      say(`Not saved: ${step.refusal}`, { isError: true });
      return;
    }
    const writable = await saveHandle.createWritable();
    await writable.write(step.bytes);
    await writable.close();
    saving.saved(step.bytes);
    say(`Saved into ${file.name}: ${plural(saving.changedCount(), 'match differs', 'matches differ')} from the file as opened.`);
  } catch (error) {
    if (error.name === 'AbortError') return;
    say(`Not saved: ${error.message}`, { isError: true });
  }
}

function wire() {
  $('open').addEventListener('click', () => $('open-input').click());
  $('open-input').addEventListener('change', (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file) openFile(file);
  });
  $('import').addEventListener('click', () => $('import-input').click());
  $('import-input').addEventListener('change', (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file) importFile(file);
  });
  $('export-csv').addEventListener('click', () => {
    download(session.exportTables(false), `${baseName(session.name())}.csv`, 'text/csv');
    say(`Exported both tables as ${baseName(session.name())}.csv.`);
  });
  $('export-json').addEventListener('click', () => {
    download(session.exportTables(true), `${baseName(session.name())}.json`, 'application/json');
    say(`Exported both tables as ${baseName(session.name())}.json.`);
  });
  $('download-rom').addEventListener('click', () => {
    download(session.romBytes(), session.name(), 'application/octet-stream');
    session.markKept();
    say(`Downloaded ${session.name()} with ${plural(session.changedCount(), 'changed match', 'changed matches')}.`);
  });
  for (const [id, bps] of [['download-ips', false], ['download-bps', true]]) {
    $(id).addEventListener('click', () => {
      const name = `${baseName(session.name())}.${bps ? 'bps' : 'ips'}`;
      download(timed('vorl-patch', () => session.patch(bps)), name, 'application/octet-stream');
      session.markKept();
      say(`Downloaded ${name}: ${plural(session.changedCount(), 'changed match', 'changed matches')} against the file as opened.`);
    });
  }
  if (hasFileSystemAccess) {
    $('save').hidden = false;
    $('save-note').hidden = false;
    $('save').addEventListener('click', save);
  }
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer.types.includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', async (event) => {
    const [item] = event.dataTransfer.items;
    if (!item || item.kind !== 'file') return;
    event.preventDefault();
    // Asked for during the event, while the dropped item can still be read; a browser that
    // gives no handle for it leaves Save to ask for the file.
    const handle = hasFileSystemAccess && item.getAsFileSystemHandle
      ? item.getAsFileSystemHandle().catch(() => null)
      : null;
    const file = item.getAsFile();
    openFile(file, await handle);
  });
  window.addEventListener('beforeunload', (event) => {
    if (session && session.hasUnkeptChanges()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
}

async function start() {
  wire();
  core = await createVorl();
  $('open').disabled = false;
  document.body.dataset.ready = 'true';
  performance.mark('vorl-ready');
  say('Ready: open a ROM image.');
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

start();
