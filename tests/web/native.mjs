// The native programs the page is held to: the sample image maker and vorl-tables, run in a
// folder of the test's own so that messages name files as the page names them.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtemp, readFile, writeFile, copyFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export const root = resolve(import.meta.dirname, '../..');
const build = process.env.VORL_BUILD_DIR ?? join(root, 'build');
const tablesTool = join(build, 'src/tables/vorl-tables');
const sampleMaker = join(build, 'tools/sample_rom/vorl_make_sample');

export async function nativeFolder() {
  const folder = await mkdtemp(join(tmpdir(), 'vorl-web-native-'));
  return {
    folder,
    path: (name) => join(folder, name),
    read: (name) => readFile(join(folder, name)),
    write: (name, bytes) => writeFile(join(folder, name), bytes),
    copy: (from, to) => copyFile(join(folder, from), join(folder, to)),
    makeSample: (name) => execFileSync(sampleMaker, [name], { cwd: folder }),
    // vorl-tables ARGS in the folder: {status, stdout, stderr}.
    tables: (...args) => {
      const run = spawnSync(tablesTool, args, { cwd: folder, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
      if (run.error) throw run.error;
      return { status: run.status, stdout: run.stdout, stderr: run.stderr };
    },
  };
}

// The lines of a program's output, without the empty one after the last line feed.
export function lines(text) {
  return text.split('\n').filter((line, index, all) => line !== '' || index < all.length - 1);
}
