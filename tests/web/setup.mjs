// The set-up every browser test file shares: the page's server and Debian's chromium, started once per
// file and stopped after its last test, and a fresh browser context (a phone, unless told otherwise)
// for each test, closed when the test ends whether it passed or not. In a test file:
//   const web = useBrowser();
//   test('…', async () => { const context = await web.context(); await page.goto(web.url + '?seed=3'); });
// TUMBLETAP_WEB_PAGE names the page's folder (default build/web/page); screenshots go to
// TUMBLETAP_WEB_SHOTS (default build/web/screenshots).
import {mkdirSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {after, afterEach, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import {launch, Phone, startServer} from './browser.mjs';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const pageFolder = process.env.TUMBLETAP_WEB_PAGE || join(root, 'build/web/page');
export const shots = process.env.TUMBLETAP_WEB_SHOTS || join(root, 'build/web/screenshots');

export function useBrowser() {
  let server = null;
  let browser = null;
  const open = new Set();
  before(async () => {
    mkdirSync(shots, {recursive: true});
    server = await startServer(pageFolder);
    browser = await launch();
  });
  afterEach(async () => {
    const left = [...open];
    open.clear();
    await Promise.all(left.map((context) => context.close().catch(() => {})));
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
  return {
    get server() { return server; },
    get browser() { return browser; },
    // The page's address, ending in '/'.
    get url() { return server.url; },
    // A new context: a phone (Phone) with `options` over it; closed after the test.
    async context(options = {}) {
      const context = await browser.newContext({...Phone, ...options});
      open.add(context);
      context.on('close', () => open.delete(context));
      return context;
    },
  };
}
