// The browser build played in headless Chromium as a player would: the page served from
// build-web/site/ on 127.0.0.1, the main menu's welcome bonus and PLAY tapped with touch events,
// the shop's guide, then a buy (two of what the first buyer wants, ordered on the computer) and a
// sale to that buyer; the page reloaded, and the coins and stock found kept.
// Between the taps it asks the game what is on screen through the page's shopkeep_check (the
// playtest runner's expect-* and dump, which change nothing).
//   node tests/browser/play_test.mjs SITE_DIR [--screenshots DIR]
// Prints a line per check, the figures (load times, frame times), then "N passed, N failed".
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const site = process.argv[2] && path.resolve(process.argv[2]);
const shotsAt = process.argv.indexOf('--screenshots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`play_test: no page at '${site}' (build it with tools/web.sh)`);
  process.exit(2);
}

// [SECTION] where things are on a 1280 x 720 screen (the layout's own size, so the same points
// as the native playtests' `tap`)
const at = {
  claim: [640, 473],        // the welcome bonus's CLAIM
  play: [640, 330],         // the main menu's PLAY
  guideNext: [910, 190],    // the guide line's NEXT
  sell: [1152, 650],        // the action button at the counter (SELL for a buyer)
  offerLeft: [366, 558],    // the offer's left button: ORDER STOCK while out of stock, then SELL
  more: [692, 280],         // the order's + (one more)
  orderBuy: [673, 595],     // the order's BUY
  orderBack: [876, 60],     // the stock view's BACK
  privacy: [640, 566],      // the main menu's PRIVACY POLICY
};
// The computer's stock view: four categories of four, one row each, in catalogue order.
const catalogue = ['Water', 'Cola', 'Orange Juice', 'Milk', 'Chips', 'Cookies', 'Chocolate',
  'Cereal', 'Hammer', 'Screwdriver', 'Wrench', 'Drill', 'Ball', 'Teddy Bear', 'Toy Car', 'Robot'];
const tileAt = (index) => [214 + 209 * (index % 4), 191 + 145 * Math.floor(index / 4)];
const stockKey = (index) => 'quantity' + Math.floor(index / 4) + (index % 4);

// [SECTION] the page, served as static files
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : path.normalize(name));
  if (!file.startsWith(site + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  fs.readFile(file, (error, data) => {
    if (error) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    response.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

function findChromium() {
  if (process.env.SHOPKEEP_CHROMIUM) return process.env.SHOPKEEP_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  console.error('play_test: no Chromium on PATH (tools/web.sh --test installs Debian\'s)');
  process.exit(2);
}

// No network beyond this machine: the background services would only knock on closed doors.
// WebGL runs on SwiftShader, Chromium's software renderer, as on a machine without a GPU.
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-quic', '--use-angle=swiftshader',
         '--enable-unsafe-swiftshader'],
});
const context = await browser.newContext({ viewport: { width: 1280, height: 720 },
                                           deviceScaleFactor: 1, hasTouch: true });
const page = await context.newPage();
const log = [];
page.on('console', (message) => log.push(message.text()));
page.on('pageerror', (error) => log.push('page error: ' + error.message));
const cdp = await context.newCDPSession(page);
// Nothing leaves this machine: what the game asks of other hosts is noted and answered here.
// Its list of more games (the cross-promotion list, fetched by the game's web requests through
// the browser) names one app whose icon is a picture of the assets; a tab it opens (a link)
// gets an empty page. The answers allow any origin, as a server of such lists must (CORS).
const outside = [];
const icon = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname),
                                       '../../assets/pictures/items/ball.png'));
const list = JSON.stringify({ CrossPromoUnits: [
  { GameUrl: 'https://apps.example/ball', IconUrl: 'https://icons.example/ball.png' }] });
await context.route((address) => address.hostname !== '127.0.0.1', (route) => {
  const address = route.request().url();
  outside.push(address);
  const headers = { 'Access-Control-Allow-Origin': '*' };
  if (address.endsWith('/com.quorvane.shopkeep.json'))
    route.fulfill({ status: 200, contentType: 'application/json', headers, body: list });
  else if (address === 'https://icons.example/ball.png')
    route.fulfill({ status: 200, contentType: 'image/png', headers, body: icon });
  else
    route.fulfill({ status: 200, contentType: 'text/html', headers, body: '' });
});

// [SECTION] checks, waits and touches
let passed = 0, failed = 0;
function report(ok, what) {
  console.log((ok ? 'ok ' : 'FAIL ') + what);
  if (ok) passed++; else failed++;
  return ok;
}
async function check(script) {
  return page.evaluate((text) => Module.ccall('shopkeep_check', 'string', ['string'], [text]),
                       script);
}
async function holds(script) {
  const answer = await check(script);
  return /^0 passed|[1-9]\d* failed/m.test(answer) === false && !answer.startsWith('error');
}
async function expect(script) {
  const answer = await check(script);
  return report(!/FAIL|^error/m.test(answer), script + (/FAIL|^error/m.test(answer)
    ? ' -> ' + answer.split('\n').filter((l) => /FAIL|error/.test(l)).join('; ') : ''));
}
// A full-screen ad covers the game and takes every tap until it is closed (or, for a skippable
// video, skipped), as a player does; `dump` tells where its buttons are (the Ads object is in
// every scene).
let adsClosed = 0;
async function closeAd() {
  const answer = await check('dump Ads');
  const line = answer.split('\n').find((l) => l.startsWith('ads '));
  const shown = line ? JSON.parse(line.slice(4)).fullScreen : null;
  const button = shown && (shown.close || shown.skip);
  if (!button) return;
  await tap([button[0] + button[2] / 2, button[1] + button[3] / 2]);
  adsClosed++;
}
// Waits until the checks hold, at most `seconds` of real time, closing ads that come meanwhile;
// false (reported) when they never do.
async function waitFor(script, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const ready = await page.evaluate(() => typeof Module !== 'undefined' && !!Module.calledRun);
    if (ready && await holds(script)) return true;
    if (ready) await closeAd();
    await page.waitForTimeout(100);
  }
  return report(false, `waited ${seconds} s for: ${script}`);
}
async function frames(count) {
  await page.evaluate((n) => new Promise((resolve) => {
    const next = () => (--n <= 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);
}
// A finger down and up, the way a phone sends it; held over a few frames as a real tap is.
async function tap([x, y]) {
  const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await frames(3);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(3);
}
async function textOf(objectPath) {
  const answer = await check('dump ' + objectPath);
  const match = /"text": "((?:[^"\\]|\\.)*)"/.exec(answer);
  return match ? JSON.parse('"' + match[1] + '"') : null;
}
const coinsOn = async (objectPath) => Number(((await textOf(objectPath)) || '').replace(/\D/g, ''));
async function shot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

// [SECTION] the visit
const figures = {};
let started = Date.now();
await page.goto(url);
const run = async () => {
  if (!await waitFor('expect-scene MainMenu', 120)) return;
  figures.toMainMenu = (Date.now() - started) / 1000;
  await waitFor('expect-active MainMenuUI/WelcomeBonusDialog true', 10);
  await tap(at.claim);
  if (!await expect('expect-int TotalCoins 500\nexpect-int WelcomeBonusClaimed 1')) return;
  await waitFor('expect-text MainMenuUI/CoinBox/Coins "500"', 20);  // the coins count up
  // The list and its icon came through the browser's requests: the panel shows the icon.
  await waitFor('expect-active MainMenuUI/CrossPromotion/Panel true', 20);
  report(outside.includes('https://icons.example/ball.png'),
         'the list of more games and its icon fetched through the browser');
  await shot('web_main_menu.png');
  const toShop = Date.now();
  await tap(at.play);
  if (!await waitFor('expect-scene GamePlay', 60)) return;
  figures.toShop = (Date.now() - started) / 1000;
  figures.playToShop = (Date.now() - toShop) / 1000;
  // The opening (29 s), then six guide lines, each with NEXT once it is typed out.
  for (let line = 0; line < 6; line++) {
    if (!await waitFor('expect-active GameplayUI/GuideLineBox/NextBtn true', 60)) return;
    await tap(at.guideNext);
    await frames(2);
  }
  if (!await expect('expect-int GuideLine 1')) return;
  // The first buyer at the counter, in the crosshair from where the player stands.
  if (!await waitFor('expect-active GameplayUI/GamePanel/Actions/SellBtn true', 60)) return;
  figures.frames = await page.evaluate(() => new Promise((resolve) => {
    // The game's own work per frame (Emscripten calls these around each frame's callback), and
    // the time between frames as the page shows them, over 5 s.
    const work = [], between = [];
    let start = 0, last = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => {
      const now = performance.now();
      work.push(now - start);
      if (last) between.push(now - last);
      last = now;
    };
    setTimeout(() => {
      Module.preMainLoop = Module.postMainLoop = undefined;
      const median = (a) => a.sort((p, q) => p - q)[Math.floor(a.length / 2)];
      resolve({ count: work.length, workMs: median(work), betweenMs: median(between) });
    }, 5000);
  }));
  await shot('web_shop.png');
  await tap(at.sell);
  if (!await waitFor('expect-active GameplayUI/OfferPanel true', 10)) return;
  const wanted = await textOf('GameplayUI/OfferPanel/Window/ItemName');
  const index = catalogue.indexOf(wanted);
  if (!report(index >= 0, `the buyer wants an item of the catalogue ('${wanted}')`)) return;
  const key = stockKey(index);
  const before = await coinsOn('GameplayUI/GamePanel/CoinBox/Coins');
  // The buy: two on the computer, so that one is left after the sale.
  if (!await expect(`expect-int ${key} 0`)) return;
  await tap(at.offerLeft);
  if (!await waitFor('expect-active GameplayUI/PurchaseViewPanel true', 10)) return;
  await tap(tileAt(index));
  if (!await waitFor('expect-active GameplayUI/PurchaseSubPanel true', 10)) return;
  await tap(at.more);
  await tap(at.orderBuy);
  if (!await expect(`expect-int ${key} 2`)) return;
  const afterBuy = await coinsOn('GameplayUI/GamePanel/CoinBox/Coins');
  report(afterBuy < before, `the buy cost coins ($${before} before, $${afterBuy} after)`);
  await tap(at.orderBack);
  if (!await waitFor('expect-active GameplayUI/PurchaseViewPanel false', 10)) return;
  // The sale.
  await tap(at.offerLeft);
  if (!await expect(`expect-int ${key} 1\nexpect-active GameplayUI/OfferPanel false`)) return;
  const kept = await coinsOn('GameplayUI/GamePanel/CoinBox/Coins');
  report(kept > afterBuy, `the sale earned coins ($${afterBuy} before, $${kept} after)`);
  if (!await expect(`expect-int TotalCoins ${kept}`)) return;
  // Reloaded once the frame's writes are in IndexedDB: the same coins and stock.
  const storedBy = Date.now() + 10000;
  while (!await page.evaluate(() => Module.dataFolderKept()) && Date.now() < storedBy)
    await page.waitForTimeout(50);
  await page.reload();
  started = Date.now();
  if (!await waitFor('expect-scene MainMenu', 120)) return;
  figures.reloadToMainMenu = (Date.now() - started) / 1000;
  await expect(`expect-int TotalCoins ${kept}\nexpect-int ${key} 1\n` +
               'expect-int WelcomeBonusClaimed 1\nexpect-int GuideLine 1\n' +
               'expect-active MainMenuUI/WelcomeBonusDialog false');
  // A link: PRIVACY POLICY opens the maker's page in a new tab, after the same allow-list.
  const tab = context.waitForEvent('page', { timeout: 10000 }).catch(() => null);
  await tap(at.privacy);
  const opened = await tab;
  if (opened) await opened.waitForLoadState().catch(() => {});
  report(opened !== null && outside.some((address) => address.endsWith('/p/privacy-policy.html')),
         `PRIVACY POLICY opened a tab on the privacy page (${opened ? opened.url() : 'none'})`);
};
// A phone held sideways (a 915 x 412 screen at 2.625 device pixels a point): the canvas takes
// the whole page at the device's pixels, and the main menu comes up in that size.
const phone = async () => {
  const held = await browser.newContext({ viewport: { width: 915, height: 412 },
                                          deviceScaleFactor: 2.625, hasTouch: true,
                                          isMobile: true });
  const phonePage = await held.newPage();
  phonePage.on('pageerror', (error) => log.push('page error (phone): ' + error.message));
  await phonePage.goto(url);
  const end = Date.now() + 60000;
  let answer = '';
  while (Date.now() < end && !answer.startsWith('ok')) {
    await phonePage.waitForTimeout(200);
    answer = await phonePage.evaluate(() => typeof Module !== 'undefined' && Module.calledRun
      ? Module.ccall('shopkeep_check', 'string', ['string'], ['expect-scene MainMenu']) : '');
  }
  report(answer.startsWith('ok'), 'the main menu on a phone-sized page');
  await phonePage.waitForTimeout(1000);
  const size = await phonePage.evaluate(() => [Module.canvas.width, Module.canvas.height,
    Math.round(innerWidth * devicePixelRatio), Math.round(innerHeight * devicePixelRatio)]);
  report(Math.abs(size[0] - size[2]) <= 1 && Math.abs(size[1] - size[3]) <= 1,
         `the canvas has the screen's device pixels (${size[0]} x ${size[1]}, ` +
         `the screen ${size[2]} x ${size[3]})`);
  if (shots) await phonePage.screenshot({ path: path.join(shots, 'web_phone_main_menu.png') });
  await held.close();
};
try {
  await run();
  await phone();
} catch (error) {
  report(false, 'the test stopped: ' + error.message);
}
const problems = log.filter((line) => /error|abort|exception/i.test(line) &&
                                      !/Failed to load resource/.test(line));
report(problems.length === 0, 'no errors in the page\'s console' +
       (problems.length ? ': ' + problems.slice(0, 5).join(' | ') : ''));
figures.adsClosed = adsClosed;
console.log('figures ' + JSON.stringify(figures));
if (failed) console.log('the page\'s console:\n  ' + log.slice(-40).join('\n  '));
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
