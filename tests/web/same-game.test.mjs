// The same game everywhere: the headless game built for the browser (bin/tumbletap-node.js, run by
// Node) and the native one play the same seeded scripts, and print the same event lines, line by
// line. Only the levels download may differ (the native build fetches with libcurl, the Node one has
// no network client), so its line is left out of the comparison.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const native = process.env.TUMBLETAP_NATIVE || join(root, 'build/asan/bin/tumbletap');
const wasm = process.env.TUMBLETAP_NODE_GAME || join(root, 'build/web/bin/tumbletap-node.js');

// Plays one run; its event lines without the download's.
function play(command, args, scratch, name) {
  const data = join(scratch, name);
  const run = spawnSync(command, [...args, '--no-analytics', '--data-dir', data],
                        {cwd: root, encoding: 'utf8', maxBuffer: 64 * 1024 * 1024, timeout: 240000,
                         env: {...process.env, ASAN_OPTIONS: 'detect_leaks=0'}});
  assert.equal(run.status, 0, `${name} ended with ${run.status}: ${run.stderr.slice(-2000)}`);
  return run.stdout.split('\n').filter((line) => line !== '' && !/^download (OK|FAILED)$/.test(line));
}

const runs = [
  {name: 'the first level by the auto player', seed: 7, script: 'examples/autoplay.json', args: []},
  {name: 'a level of the tap rule', seed: 11, args: ['--rules', 'tap', '--level-id', '3'],
   steps: [{wait: 1.0}, {button: 'Start'}, {autoTap: 25}, {wait: 2.0}, {quit: true}]},
  {name: 'menu, settings and a level past the tutorial', seed: 2024, args: ['--level-id', '12'],
   steps: [{wait: 1.0}, {button: 'Start'}, {autoTap: 30}, {key: 'Escape'}, {wait: 0.5}, {button: 'Continue'},
           {autoTap: 10}, {key: 'R'}, {wait: 1.5}, {button: 'Start'}, {autoTap: 5}, {quit: true}]},
];

for (const run of runs) {
  test(`same event lines as the native game: ${run.name}`, {timeout: 300000,
       skip: !existsSync(native) ? `no native game at ${native}` : !existsSync(wasm) ? `no ${wasm}` : false}, () => {
    const scratch = mkdtempSync(join(tmpdir(), 'tumbletap-same-game-'));
    try {
      let script = run.script && join(root, run.script);
      if (run.steps) {
        script = join(scratch, 'script.json');
        writeFileSync(script, JSON.stringify(run.steps));
      }
      const args = ['--headless', '--seed', String(run.seed), '--script', script, ...run.args];
      const expected = play(native, args, scratch, 'native');
      const actual = play(process.execPath, ['--no-experimental-fetch', wasm, ...args], scratch, 'wasm');
      assert.ok(expected.length > 50, `the native run printed ${expected.length} lines`);
      for (let i = 0; i < Math.max(expected.length, actual.length); ++i) {
        assert.equal(actual[i], expected[i], `line ${i + 1} differs (native: ${expected.length} lines, wasm: ${actual.length})`);
      }
    } finally {
      rmSync(scratch, {recursive: true, force: true});
    }
  });
}
