// What the browser tests share: the page's server, Debian's chromium driven by playwright-core (no
// browser of its own is downloaded), a phone-sized page with touch, and its console.
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {chromium} from 'playwright-core';
import {startServer} from '../../scripts/web-serve.mjs';

export const Phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      const path = execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
      if (path && existsSync(path)) return path;
    } catch (e) {}
  }
  throw new Error('No chromium on PATH (scripts/install-deps.sh --web installs it)');
}

export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    // This machine's network is closed: without these the browser waits on connections it cannot make.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--disable-features=MediaRouter,OptimizationHints',
           '--autoplay-policy=user-gesture-required'],
  });
}

export {startServer};

// Collects the page's console: the event lines (?events=1) and the log's information lines, warnings
// and errors (each line is also in `all`, with its kind, in order).
export function watchConsole(page) {
  const seen = {lines: [], errors: [], warnings: [], all: []};
  page.on('console', (message) => {
    const text = message.text();
    seen.all.push({type: message.type(), text});
    if (message.type() === 'error') seen.errors.push(text);
    else if (message.type() === 'warning') seen.warnings.push(text);
    else seen.lines.push(text);
  });
  page.on('pageerror', (error) => seen.errors.push('page error: ' + error.message));
  return seen;
}

// Waits until a console line matches `pattern` (a RegExp), counting from line `from`. Time-outs use
// the monotonic clock: a wall clock set forward while a test runs must not end its waits early.
export async function waitForLine(seen, pattern, {from = 0, timeout = 20000} = {}) {
  const end = performance.now() + timeout;
  for (;;) {
    const found = seen.lines.slice(from).find((line) => pattern.test(line));
    if (found) return found;
    if (performance.now() > end) {
      throw new Error(`no console line matched ${pattern} in ${timeout} ms; the last lines:\n` +
                      seen.lines.slice(-25).join('\n') + '\nerrors:\n' + seen.errors.join('\n'));
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A file of the page's data folder as IndexedDB holds it (null when it holds none).
export async function storedFile(page, name) {
  return page.evaluate((name) => new Promise((done) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
      const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/' + name);
      get.onsuccess = () => {
        db.close();
        done(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
      };
    };
    open.onerror = () => done(null);
  }), name);
}
