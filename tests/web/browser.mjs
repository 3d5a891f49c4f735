// Debian's Chromium started headless for the page's tests and benchmark, with a profile of
// its own and no connection of its own to anywhere; downloads land in a folder the caller names.
import puppeteer from 'puppeteer-core';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const chromiumPath = process.env.VORL_CHROMIUM ?? '/usr/bin/chromium';

export async function startBrowser() {
  const profile = await mkdtemp(join(tmpdir(), 'vorl-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  ];
  // Chromium will not start as root inside its sandbox; a user's browser keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath, args, ignoreDefaultArgs: true });
  return {
    browser,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Sends the page's downloads into `folder`; download(action) runs `action` and resolves to
// the bytes of the one file it downloads, and its name.
export async function catchDownloads(browser, folder) {
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
  const names = new Map();
  session.on('Browser.downloadWillBegin', (event) => names.set(event.guid, event.suggestedFilename));
  return async (action) => {
    const done = new Promise((resolve, reject) => {
      const listener = (event) => {
        if (event.state === 'inProgress') return;
        session.off('Browser.downloadProgress', listener);
        if (event.state === 'completed') resolve(event.guid);
        else reject(new Error(`download ${event.state}`));
      };
      session.on('Browser.downloadProgress', listener);
    });
    await action();
    const guid = await done;
    return { name: names.get(guid), bytes: await readFile(join(folder, guid)) };
  };
}
