// The browser build in headless chromium, as a player meets it: the menu on a phone and on a
// landscape window, a touch that sends a block to the dock, an autoplay run that prints its
// summary, saves that outlive a reload and a killed browser, a refused store, a second tab.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const {startServer, newProfile, launch, GamePage} = require("./browser.cjs");
const {kinds} = require("./png.cjs");

const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const portrait = {width: 540, height: 960, hasTouch: true};
const landscape = {width: 1280, height: 720, hasTouch: true};

let server;
test.before(async () => {
  server = await startServer();
});
test.after(() => server && server.stop());

// Runs `body(browser)` in a fresh browser with a fresh profile, closed whatever happens.
async function withBrowser(body, profile = newProfile()) {
  const browser = await launch(profile);
  try {
    return await body(browser, profile);
  } finally {
    await browser.close().catch(() => {});
  }
}

// The menu is up once the play button shows over the sea and the ship has sailed in behind it
// (the intro's logo has green and orange blocks too, on a violet sky).
const menuUp = (p) => p.find(kinds.playGreen, 0, 0.3, 1, 1).share > 0.008 &&
                      p.find(kinds.deckWood).share > 0.005 &&
                      p.find(kinds.sea, 0, 0.85, 1, 1).share > 0.5;

// The summary line of an autoplay run: the same JSON line the desktop prints.
async function autoplaySummary(game, ms) {
  const line = await game.line(/^\{.*"levelsWon"/, ms);
  return JSON.parse(line);
}

// Taps the play button of the menu in `picture` and waits until the dock's pale tray stands
// still below the ship, whole on the screen; returns that picture and the tray's rectangle.
async function startPlaying(game, picture, name, press) {
  const play = picture.find(kinds.playGreen, 0, 0.3, 1, 1);
  await press((play.x0 + play.x1) / 2, (play.y0 + play.y1) / 2);
  const below = [0, 0.45, 1, 1];
  const inside = (box) => box.found && box.x0 > 0.01 && box.x1 < 0.99 && box.y1 < 0.99;
  let last = null;
  const playing = await game.until(`${name}_gameplay`, (p) => {
    const box = p.area(kinds.trayPale, ...below, 0.15);
    const still = last && inside(box) && Math.abs(box.y0 - last.y0) < 0.005 &&
                  Math.abs(box.x0 - last.x0) < 0.005;
    last = box;
    return still;
  }, 25000);
  return {playing, tray: playing.area(kinds.trayPale, ...below, 0.15)};
}

test("menu and gameplay are drawn whole on a phone in portrait and in a landscape window",
     async () => {
  await withBrowser(async (browser) => {
    for (const [name, viewport] of [["phone", phone], ["landscape", landscape]]) {
      const game = await GamePage.open(browser, `${server.url}?seed=3`, viewport);
      await game.line(/zorvik: first frame/, 30000);
      const menu = await game.until(`whole_${name}_menu`, menuUp, 40000);
      const play = menu.find(kinds.playGreen, 0, 0.3, 1, 1);
      assert.ok(play.x0 > 0.01 && play.x1 < 0.99 && play.y1 < 0.99,
                `${name}: the play button is inside the screen (${JSON.stringify(play)})`);
      assert.ok(menu.find(kinds.coinGold, 0, 0, 1, 0.2).share > 0.003,
                `${name}: the gold coin of the currency bar at the top`);
      assert.ok(menu.find(kinds.sea, 0, 0.85, 1, 1).share > 0.5, `${name}: the sea below`);
      // Gameplay: the dock's tray whole (startPlaying waits for that), the coin still shown.
      const {playing} = await startPlaying(game, menu, `whole_${name}`, (x, y) => game.tap(x, y));
      assert.ok(playing.find(kinds.coinGold, 0, 0, 1, 0.2).share > 0.003,
                `${name}: the gold coin stays in gameplay`);
      await game.page.close();
    }
  });
});

test("a touch on a phone and a click in a landscape window send a block to the dock", async () => {
  await withBrowser(async (browser) => {
    for (const [name, viewport, input] of [["touch", phone, "tap"], ["click", landscape, "click"]]) {
      const game = await GamePage.open(browser, `${server.url}?seed=3`, viewport);
      const press = (x, y) => (input === "tap" ? game.tap(x, y) : game.click(x, y));
      const menu = await game.until(`${name}_menu`, menuUp, 40000);
      const {playing, tray} = await startPlaying(game, menu, name, press);
      const dock = [tray.x0, tray.y0, tray.x1, tray.y1];
      assert.ok(playing.find(kinds.blockPurple, ...dock).share < 0.01, `${name}: the dock starts empty`);
      // Level 1's blocks are purple: press the middle of the lowest one on screen.
      const blocks = playing.find(kinds.blockPurple, 0, 0, 1, tray.y0);
      assert.ok(blocks.share > 0, `${name}: level 1's blocks are on the ship`);
      const lowest = playing.find(kinds.blockPurple, blocks.x0, blocks.y1 - 0.02, blocks.x1, blocks.y1);
      await press((lowest.x0 + lowest.x1) / 2, blocks.y1 - 0.025);
      await game.until(`${name}_docked`,
                       (p) => p.find(kinds.blockPurple, ...dock).share > 0.03, 10000);
      await game.page.close();
    }
  });
});

test("autoplay prints its summary, and a reload and a killed browser keep the level and the gold",
     async (t) => {
  const profile = newProfile();
  let first;
  await t.test("?autoplay=2 prints the summary line", async () => {
    await withBrowser(async (browser) => {
      const game = await GamePage.open(browser, `${server.url}?seed=5&autoplay=2`, portrait);
      first = await autoplaySummary(game, 150000);
      assert.equal(first.levelsWon + first.levelsLost, 2);
      assert.equal(first.finalSavedLevel, 1 + first.levelsWon, "a fresh save starts at level 1");
      await game.savesSettled();
    }, profile);
  });

  let second;
  await t.test("a reload continues from the saved level and keeps the gold", async () => {
    assert.ok(first, "needs the first run");
    await withBrowser(async (browser) => {
      const game = await GamePage.open(browser, `${server.url}?seed=6&autoplay=1`, portrait);
      second = await autoplaySummary(game, 120000);
      await game.savesSettled();
      // The same tab again, reloaded.
      const mark = game.lines.length;
      await game.page.reload({waitUntil: "load"});
      const line = await game.line(/^\{.*"levelsWon"/, 120000, mark);
      const reloaded = JSON.parse(line);
      assert.equal(second.finalSavedLevel, first.finalSavedLevel + second.levelsWon,
                   "a new browser on the same profile starts where the last run stopped");
      assert.equal(reloaded.finalSavedLevel, second.finalSavedLevel + reloaded.levelsWon,
                   "the reloaded page starts where the page before it stopped");
      assert.ok(second.gold >= first.gold && reloaded.gold >= second.gold, "no gold is lost");
      if (reloaded.levelsWon > 0) assert.ok(reloaded.gold > second.gold, "a won level pays");
      await game.savesSettled();
      second = reloaded;
    }, profile);
  });

  await t.test("a killed and restarted browser keeps them", async () => {
    assert.ok(second, "needs the reloaded run");
    const browser = await launch(profile);
    const game = await GamePage.open(browser, `${server.url}?seed=7`, portrait);
    await game.until("kill_menu", menuUp, 40000);
    await game.savesSettled();
    browser.process().kill("SIGKILL");
    await new Promise((resolve) => browser.process().once("exit", resolve));
    // Chromium leaves its profile lock behind when killed; the next start takes it over.
    await withBrowser(async (again) => {
      const after = await GamePage.open(again, `${server.url}?seed=8&autoplay=1`, portrait);
      const summary = await autoplaySummary(after, 120000);
      assert.equal(summary.finalSavedLevel, second.finalSavedLevel + summary.levelsWon);
      assert.ok(summary.gold >= second.gold, "no gold is lost");
    }, profile);
  });
  fs.rmSync(profile, {recursive: true, force: true});
});

test("a store the browser refuses leaves a clear notice and the game playing", async () => {
  await withBrowser(async (browser) => {
    const refuse = (page) => page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function() {
        throw new DOMException("The user denied permission to access the database.",
                               "SecurityError");
      };
    });
    const game = await GamePage.open(browser, `${server.url}?seed=3`, portrait, refuse);
    await game.until("refused_store_menu", menuUp, 40000);
    const notice = await game.page.$eval("#notice", (element) => ({
      shown: element.classList.contains("shown"),
      text: element.textContent,
    }));
    assert.ok(notice.shown, "the notice is on screen");
    assert.match(notice.text, /progress can't be saved/);
    assert.match(notice.text, /denied permission/);
    await game.line(/kept in memory only/, 5000);
  });
});

test("a second tab does not start a second game on the same saves", async () => {
  await withBrowser(async (browser) => {
    const first = await GamePage.open(browser, `${server.url}?seed=3`, portrait);
    await first.line(/zorvik: first frame/, 30000);
    const second = await GamePage.open(browser, `${server.url}?seed=3`, portrait);
    await second.page.waitForFunction(
        () => /already open/.test(document.getElementById("status").textContent),
        {timeout: 10000});
    assert.ok(!second.lines.some((text) => /first frame/.test(text)), "no game in the second tab");
    // Once the first tab closes, the waiting one starts.
    await first.page.close();
    await second.line(/zorvik: first frame/, 30000);
  });
});

test("once installed, the page plays without a network", async () => {
  // A server of its own, stopped halfway: nothing answers at that address any more.
  const own = await startServer();
  try {
    await withBrowser(async (browser) => {
      const game = await GamePage.open(browser, `${own.url}?seed=3`, portrait);
      await game.line(/zorvik: first frame/, 30000);
      // The service worker has cached every file of the build.
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.page.waitForFunction(async () => {
        const names = await caches.keys();
        return names.some((name) => name.startsWith("zorvik-"));
      }, {timeout: 20000, polling: 200});
      own.stop();
      const mark = game.lines.length;
      await game.page.reload({waitUntil: "load"});
      await game.line(/zorvik: first frame/, 30000, mark);
      await game.until("offline_menu", menuUp, 40000);
    });
  } finally {
    own.stop();
  }
});

test("sound starts with the first touch and the mix is heard", async () => {
  // The page's audio context waits for the player's first touch, as phones' browsers want.
  const browser = await launch(newProfile());
  try {
    const game = await GamePage.open(browser, `${server.url}?seed=3`, portrait);
    await game.line(/zorvik: first frame/, 30000);
    const state = () => game.page.evaluate(() => Module.zorvikAudio.context.state);
    assert.equal(await state(), "suspended", "silent until the first touch");
    await game.until("sound_menu", menuUp, 40000);
    await game.tap(0.5, 0.3);
    await game.page.waitForFunction(() => Module.zorvikAudio.context.state === "running",
                                    {timeout: 5000});
    // The loudest sample the page hands to the speakers, while the menu's music plays.
    await game.page.evaluate(() => {
      const node = Module.zorvikAudio.node;
      const play = node.onaudioprocess;
      window.loudest = 0;
      node.onaudioprocess = (event) => {
        play(event);
        for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c)
          for (const value of event.outputBuffer.getChannelData(c))
            window.loudest = Math.max(window.loudest, Math.abs(value));
      };
    });
    await game.page.waitForFunction(() => window.loudest > 0.01, {timeout: 15000, polling: 200})
        .catch(() => {});
    const peak = await game.page.evaluate(() => window.loudest);
    assert.ok(peak > 0.01, `the menu's music is heard (peak ${peak})`);
  } finally {
    await browser.close().catch(() => {});
  }
});
