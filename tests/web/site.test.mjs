// SPDX-License-Identifier: GPL-3.0-or-later
// The site as a school's network meets it (build-web/site, scripts/web/serve.py), in headless
// Chromium: what a second visit fetches again, the page without the network after its first
// visit and after the site has changed, the web app manifest, and the window's picture shown
// while the program loads.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {decodePng} from './png.mjs';
import {BAND_ROW, CANVAS_BORDER, DESIGN, geometryIn, launchChromium, mainColumn, programShown, same, serve, sleep,
        webDir} from './harness.mjs';

const site = path.join(webDir, 'site');
const HASHED = /\.([0-9a-f]{16})\.[a-z]+$/;
let browser;

before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

// A copy of the site that a test may change.
function siteCopy() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lumenica-site-'));
  fs.cpSync(site, folder, {recursive: true});
  return folder;
}

async function visit(context, url, {bypassWorker = false} = {}) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', error => page.errors.push(error.message));
  await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
  if (bypassWorker)
    await page.setBypassServiceWorker(true);
  await page.goto(url);
  await programShown(page);
  return page;
}

// The service worker has kept the site and controls the page.
async function kept(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null &&
                                   navigator.serviceWorker.controller.state === 'activated', {timeout: 20000, polling: 200});
}

async function bandIsRed(page) {
  const g = await geometryIn(page, 'Picture1');
  const shot = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
  const [r, gr, b] = shot.rgb(g.left + CANVAS_BORDER + mainColumn(656), g.top + CANVAS_BORDER + BAND_ROW);
  return r > 2 * gr && r > 2 * b;
}

describe('the site', () => {
  test('answers with validators: 304 to a browser that has the file, for good for the hashed names', async () => {
    const server = await serve();
    try {
      const wasm = fs.readdirSync(site).find(name => name.endsWith('.wasm'));
      for (const [name, encoding, lasting] of [['', 'br', false], ['index.html', 'identity', false], [wasm, 'br', true],
                                                [wasm, 'gzip', true], [wasm, 'identity', true], ['sw.js', 'br', false],
                                                ['manifest.webmanifest', 'identity', false]]) {
        const url = server.url + name, headers = {'Accept-Encoding': encoding};
        const first = await fetch(url, {headers});
        assert.equal(first.status, 200, name);
        await first.arrayBuffer();
        const tag = first.headers.get('etag'), modified = first.headers.get('last-modified');
        assert.ok(tag && modified, `${name} (${encoding}) has no validators`);
        assert.equal(first.headers.get('cache-control'), lasting ? 'public, max-age=31536000, immutable' : 'no-cache', name);
        for (const asked of [{'If-None-Match': tag}, {'If-Modified-Since': modified}]) {
          const again = await fetch(url, {headers: {...headers, ...asked}});
          assert.equal(again.status, 304, `${name} (${encoding}) with ${Object.keys(asked)}`);
          assert.equal((await again.arrayBuffer()).byteLength, 0);
        }
        // Another file's tag, or an older date, brings the file again.
        const changed = await fetch(url, {headers: {...headers, 'If-None-Match': '"other"'}});
        assert.equal(changed.status, 200);
        await changed.arrayBuffer();
        const older = await fetch(url, {headers: {...headers, 'If-Modified-Since': 'Mon, 01 Jan 2001 00:00:00 GMT'}});
        assert.equal(older.status, 200);
        await older.arrayBuffer();
      }
      // Each compressed copy is its own representation with its own tag.
      const tags = await Promise.all(['br', 'gzip', 'identity'].map(async e =>
        (await fetch(server.url + wasm, {method: 'HEAD', headers: {'Accept-Encoding': e}})).headers.get('etag')));
      assert.equal(new Set(tags).size, 3, `tags ${tags}`);
    } finally {
      await server.stop();
    }
  });

  test('every file the page loads is named by its content, and the page names them all', async () => {
    const page = fs.readFileSync(path.join(site, 'index.html'), 'utf-8');
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf-8'));
    const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf-8');
    const files = fs.readdirSync(site).filter(name => !/\.(br|gz)$/.test(name));
    const hashed = files.filter(name => HASHED.test(name));
    assert.deepEqual(files.filter(name => !HASHED.test(name)).sort(), ['index.html', 'manifest.webmanifest', 'sw.js']);
    for (const name of hashed) {
      const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('hex');
      assert.equal(name.match(HASHED)[1], digest.slice(0, 16), `${name} is not named by its content`);
      // Each is used: by the page, its manifest, or the worker that keeps it.
      assert.ok(page.includes(`"${name}"`) || manifest.icons.some(icon => icon.src === name), `${name} is not used`);
      assert.ok(worker.includes(`"${name}"`), `the service worker does not keep ${name}`);
    }
    assert.ok(hashed.some(name => name.endsWith('.wasm')) && hashed.some(name => name.endsWith('.js')));
  });

  test('a second visit fetches nothing again but the page, which comes back as a 304', async () => {
    const server = await serve();
    const context = await browser.createBrowserContext();
    try {
      // The browser's HTTP cache alone, without the service worker that would answer itself.
      const first = await visit(context, server.url, {bypassWorker: true});
      await first.close();
      const seen = server.requests.length;
      const fetched = server.requests.map(r => r.path);
      assert.ok(fetched.some(p => p.endsWith('.wasm')), `the first visit fetched ${fetched}`);
      const second = await visit(context, server.url, {bypassWorker: true});
      assert.ok(await bandIsRed(second), 'the second visit shows no spectrum');
      const again = server.requests.slice(seen);
      assert.deepEqual(again.filter(r => r.path === '/'), [{method: 'GET', path: '/', status: 304}],
                       `the second visit asked ${JSON.stringify(again)}`);
      assert.deepEqual(again.filter(r => HASHED.test(r.path)), [], 'a file named by its content was fetched again');
      assert.ok(again.every(r => r.status === 304), `the second visit was answered ${JSON.stringify(again)}`);
      assert.deepEqual(second.errors, []);
    } finally {
      await context.close();
      await server.stop();
    }
  });

  test('after a first visit the page opens without the network, and runs', async () => {
    const server = await serve();
    const context = await browser.createBrowserContext();
    try {
      const page = await visit(context, server.url);
      await kept(page);
      // The network gone: the browser offline and the server stopped.
      await server.stop();
      await page.setOfflineMode(true);
      await page.reload();
      await programShown(page);
      assert.ok(await bandIsRed(page), 'the page opened offline shows no spectrum');
      // A new tab of the same browser, too.
      const other = await context.newPage();
      await other.setOfflineMode(true);
      await other.goto(server.url);
      await programShown(other);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      await server.stop();
    }
  });

  test('a changed site replaces the kept one: shown at once online, and kept for offline', async () => {
    const folder = siteCopy();
    const server = await serve(folder);
    const context = await browser.createBrowserContext();
    try {
      const page = await visit(context, server.url);
      await kept(page);
      const oldCaches = await page.evaluate(() => caches.keys());
      assert.equal(oldCaches.length, 1);
      // The site rebuilt: a new page, and so a new worker (page.py writes the site's version into it).
      const index = path.join(folder, 'index.html'), worker = path.join(folder, 'sw.js');
      const {mtime} = fs.statSync(index);
      fs.writeFileSync(index, fs.readFileSync(index, 'utf-8').replace('<title>', '<meta name="edition" content="2">\n<title>'));
      // Rebuilt within the same second: its date alone would not tell the browser.
      fs.utimesSync(index, mtime, mtime);
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf-8').replace(/lumenica-([0-9a-f]{16})/, 'lumenica-$1b'));
      for (const stale of [index + '.br', index + '.gz', worker + '.br', worker + '.gz'])
        fs.rmSync(stale, {force: true});
      await page.reload();
      await programShown(page);
      assert.equal(await page.$eval('meta[name="edition"]', e => e.content).catch(() => null), '2', 'the old page was shown');
      await page.waitForFunction(old => caches.keys().then(keys => keys.length === 1 && keys[0] !== old),
                                 {timeout: 20000, polling: 200}, oldCaches[0]);
      await server.stop();
      await page.setOfflineMode(true);
      await page.reload();
      await programShown(page);
      assert.equal(await page.$eval('meta[name="edition"]', e => e.content).catch(() => null), '2', 'offline, the old page was kept');
    } finally {
      await context.close();
      await server.stop();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });

  test('the page links a valid web app manifest with the program\'s icons', async () => {
    const server = await serve();
    try {
      const page = await browser.newPage();
      await page.goto(server.url);
      const cdp = await page.createCDPSession();
      const {url, errors} = await cdp.send('Page.getAppManifest');
      assert.equal(url, server.url + 'manifest.webmanifest');
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf-8'));
      assert.equal(manifest.name, 'Люменика');
      assert.equal(manifest.lang, 'ru');
      assert.equal(new URL(manifest.start_url, url).href, server.url);
      assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
      const sizes = [];
      for (const icon of manifest.icons) {
        const response = await fetch(new URL(icon.src, url));
        assert.equal(response.status, 200, icon.src);
        assert.equal(response.headers.get('content-type').split(';')[0], icon.type, icon.src);
        const bytes = Buffer.from(await response.arrayBuffer());
        if (icon.type === 'image/png') {
          const png = decodePng(bytes);
          assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
          // The program's icon: its dark ground at the middle of the top edge.
          assert.ok(png.rgb(png.width >> 1, 2).every(v => v < 80), `${icon.src} is not the program's icon`);
          sizes.push(png.width);
        } else {
          assert.match(bytes.toString(), /<svg[^>]*>[\s\S]*<title>Люменика<\/title>/);
        }
      }
      // What a home screen asks for.
      for (const wanted of [192, 512])
        assert.ok(sizes.includes(wanted), `no ${wanted} px icon`);
      // Chromium's own verdict, where it gives one: nothing in the way of putting it on a home screen.
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.filter(e => e.errorId !== 'in-incognito'), []);
      await page.close();
    } finally {
      await server.stop();
    }
  });

  for (const viewport of [{width: 1280, height: 800}, {width: 800, height: 500}]) {
    test(`the window's picture stands in its place at once, and the program replaces it (${viewport.width} x ${viewport.height})`, async () => {
      const server = await serve();
      const page = await browser.newPage();
      try {
        await page.setViewport({...viewport, deviceScaleFactor: 1});
        // The program held back: nothing of it has arrived while the picture is looked at.
        let releaseWasm;
        const held = new Promise(resolve => { releaseWasm = resolve; });
        await page.setRequestInterception(true);
        page.on('request', request => {
          if (request.url().endsWith('.wasm'))
            held.then(() => request.continue());
          else
            request.continue();
        });
        await page.goto(server.url, {waitUntil: 'domcontentloaded'});
        await page.waitForFunction(() => performance.getEntriesByName('lumenica-still').length > 0, {timeout: 10000});
        assert.equal(await page.evaluate(() => typeof window.lumenica), 'undefined', 'the program was there already');
        const box = await page.$eval('#still', e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
        const status = await page.$eval('#status', e => e.getBoundingClientRect().height);
        assert.ok(status > 0, 'the progress is hidden under the picture');
        const stillShot = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
        releaseWasm();
        await programShown(page);
        await sleep(300);
        assert.equal(await page.$('#still'), null, 'the picture stayed after the program came');
        const form = await geometryIn(page, 'Form5');
        // Where the window came, and at its size: at 800 x 500 the opening zoom of 75 %.
        assert.deepEqual(box, [form.left, form.top, form.width, form.height]);
        if (viewport.width === 1280)
          assert.deepEqual([form.width, form.height], [DESIGN.width, DESIGN.height]);
        // The picture is the window at rest: at its designed size the program's first frame
        // is the same, pixel for pixel (a smaller page shows it scaled).
        if (viewport.width === 1280) {
          const programShot = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
          let differing = 0;
          for (let y = form.top; y < form.top + form.height; ++y)
            for (let x = form.left; x < form.left + form.width; ++x)
              differing += !same(stillShot.rgb(x, y), programShot.rgb(x, y));
          assert.equal(differing, 0, `${differing} pixels of the picture differ from the window`);
        }
        const picture = await geometryIn(page, 'Picture1');
        const [r, g, b] = stillShot.rgb(picture.left + CANVAS_BORDER + Math.round(mainColumn(656) * form.width / DESIGN.width),
                                       picture.top + CANVAS_BORDER + Math.round(BAND_ROW * form.height / DESIGN.height));
        assert.ok(r > 2 * g && r > 2 * b, `the picture's 656 nm is not red: ${[r, g, b]}`);
      } finally {
        await page.close();
        await server.stop();
      }
    });
  }

  test('a browser that cannot run the program shows its message, not a window that would not answer', async () => {
    const server = await serve();
    const bare = await launchChromium(['--disable-3d-apis']);
    try {
      const page = await bare.newPage();
      await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
      await page.goto(server.url);
      assert.equal(await page.$eval('#still', e => getComputedStyle(e).display), 'none');
      const message = await page.$eval('#loading', e => { const r = e.getBoundingClientRect(); return [r.top, r.height]; });
      assert.deepEqual(message, [0, 800], 'the message does not fill the page');
      // Nor does it ask for the program it cannot run.
      assert.deepEqual(server.requests.filter(r => /\.(wasm|js)$/.test(r.path)), []);
    } finally {
      await bare.close();
      await server.stop();
    }
  });

  test('the single file carries the picture too, and no service worker from file://', async () => {
    const html = fs.readFileSync(path.join(webDir, 'lumenica.html'), 'utf-8');
    assert.match(html, /<img id="still" src="data:image\/webp;base64,/);
    assert.doesNotMatch(html, /rel="manifest"/);
    const page = await browser.newPage();
    page.errors = [];
    page.on('pageerror', error => page.errors.push(error.message));
    await page.setViewport({width: 1280, height: 800, deviceScaleFactor: 1});
    await page.goto(pathToFileURL(path.join(webDir, 'lumenica.html')).href);
    await programShown(page);
    assert.equal(await page.$('#still'), null);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
