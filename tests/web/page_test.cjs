// The page around the game in headless chromium: one game per browser, offline play once
// installed, and sound that starts with the first touch.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const {startServer, newProfile, launch, GamePage} = require("./browser.cjs");
const {portrait, withBrowser, menuUp} = require("./game.cjs");

let server;
test.before(async () => {
  server = await startServer();
});
test.after(() => server && server.stop());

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

test("a bad setting in the address is refused with a clear message", async () => {
  await withBrowser(async (browser) => {
    for (const [query, says] of [["autoplay=lots", /--autoplay/], ["seed=-", /--seed/]]) {
      const game = await GamePage.open(browser, `${server.url}?${query}`, portrait);
      await game.page.waitForFunction(
          () => /cannot start/.test(document.getElementById("status").textContent),
          {timeout: 30000});
      const status = await game.page.$eval("#status", (element) => element.textContent);
      assert.match(status, says, query);
      assert.ok(!game.lines.some((text) => /first frame/.test(text)), `${query}: no game starts`);
      await game.page.close();
    }
  });
});
