// Share links: a world or a replay deflated into the address's fragment in base64url
// (#world=…&name=…, #replay=…, or both), so that nothing of it reaches a server. Opening
// one opens the world in paint mode, kept nowhere until the player saves it, or plays the
// replay, which carries the records it read: the player's own scores and worlds stay as
// they were.
import { EventType } from './events.js';

// Chromium takes addresses up to 2 MB (Firefox 1 MB).
const kLongestLink = 2 * 1024 * 1024;
const kReplayVersion = /^(?:\uFEFF)?# coilrun replay (\d+)\r?\n/;
const kCarriedRecordsVersion = 2;
const kPaintModeCommand = 20;
const kLoadWorldCommand = 22;
const kWorldList = 12002;

async function through(stream, bytes) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

function toBase64Url(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds characters base64url has not');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, c => c.charCodeAt(0));
}

async function pack(bytes) {
  return toBase64Url(await through(new CompressionStream('deflate-raw'), bytes));
}

async function unpack(text) {
  try {
    return await through(new DecompressionStream('deflate-raw'), fromBase64Url(text));
  } catch (error) {
    throw new Error(`its data cannot be unpacked (${error.message})`);
  }
}

// The link's address: this page with `parts` in its fragment.
function linkFor(parts) {
  return `${location.origin}${location.pathname}#${new URLSearchParams(parts)}`;
}

// What a fragment holds: { world: { name, bytes }, replay } (either may be absent), or null
// for a fragment that is no share link. Throws with what is wrong with a damaged one.
export async function readLink(fragment) {
  const parts = new URLSearchParams(fragment.replace(/^#/, ''));
  if (!parts.has('world') && !parts.has('replay')) return null;
  const found = {};
  if (parts.has('world')) {
    found.world = { name: parts.get('name') || 'shared world', bytes: await unpack(parts.get('world')) };
  }
  if (parts.has('replay')) {
    let text;
    try {
      text = new TextDecoder('utf-8', { fatal: true }).decode(await unpack(parts.get('replay')));
    } catch (error) {
      throw new Error(error.message.startsWith('its') ? error.message : 'its replay is not text');
    }
    const version = text.match(kReplayVersion);
    // Only a replay that carries its records plays without the player's own.
    if (!version || Number(version[1]) < kCarriedRecordsVersion) {
      throw new Error('its replay is not one of Coilrun\'s shared replays');
    }
    found.replay = text;
  }
  return found;
}

export class Share {
  constructor({ post, notice, chooseWorld, storage, bringIn, feed, dialogs }) {
    this.post = post;
    this.feed = feed;
    this.dialogs = dialogs;
    this.notice = notice;
    this.chooseWorld = chooseWorld;
    this.storage = storage;
    this.bringIn = bringIn;
    this.box = null;
  }

  // Share replay: the program answers with the session so far (replayReady).
  replay() {
    this.post(EventType.ShareReplay);
  }

  async replayReady(text) {
    this.show('this replay', linkFor({ replay: await pack(new TextEncoder().encode(text)) }));
  }

  // Share world…: one of the worlds kept in the browser.
  world(anchor) {
    const names = this.storage.worldNames();
    if (names.length === 0) {
      this.notice('No worlds are saved yet: paint one in Custom, Paint Mode, and Save... it.');
      return;
    }
    this.chooseWorld(anchor, names, async record => {
      const name = record.slice(record.lastIndexOf('/') + 1);
      this.show(name, linkFor({ world: await pack(this.storage.records.get(record)), name }));
    });
  }

  // The link, copied where the browser lets the page, and shown to be copied by hand.
  async show(what, link) {
    if (link.length > kLongestLink) {
      this.notice(`The link to ${what} would be too long for a browser's address (${link.length} characters).`);
      return;
    }
    let copied = false;
    try {
      await navigator.clipboard.writeText(link);
      copied = true;
    } catch { /* shown below, to be copied by hand */ }
    this.box?.remove();
    const box = document.createElement('div');
    box.id = 'share-box';
    box.setAttribute('role', 'status');
    const text = document.createElement('span');
    text.textContent = copied ? `The link to ${what} is copied:` : `The link to ${what}:`;
    const field = document.createElement('input');
    field.readOnly = true;
    field.value = link;
    field.setAttribute('aria-label', 'Share link');
    field.addEventListener('focus', () => field.select());
    const close = document.createElement('button');
    close.textContent = '×';
    close.setAttribute('aria-label', 'Dismiss');
    close.addEventListener('click', () => box.remove());
    box.append(text, field, close);
    document.getElementById('records').after(box);
    this.box = box;
  }

  // Keeps the world among the player's (once: the same world under the same name is not
  // kept again) and loads it in paint mode as the player would, through the Load dialog, so
  // that a replay of this session loads it too.
  async openWorld(world) {
    const same = record => {
      const bytes = this.storage.records.get(record);
      return bytes && bytes.length === world.bytes.length && bytes.every((b, k) => b === world.bytes[k]);
    };
    // The program keeps it under its name without folders, numbered if that is taken.
    const base = world.name.replace(/^.*[/\\]/, '');
    const kept = () => this.storage.worldNames().find(record =>
      same(record) && record.slice(record.lastIndexOf('/') + 1).startsWith(base));
    if (!kept()) {
      this.bringIn(world, EventType.ImportWorld);
      for (let k = 0; k < 50 && !kept(); ++k) await new Promise(done => setTimeout(done, 100));
    }
    const record = kept();
    if (!record) return;  // the program said why
    const name = record.slice(record.lastIndexOf('/') + 1);
    const problems = [];
    const feed = async line => {
      const problem = await this.feed(line);
      if (problem) problems.push(problem);
    };
    await feed(`cmd ${kPaintModeCommand}`);
    const loading = feed(`cmd ${kLoadWorldCommand}`);
    // Nothing is painted yet, but the game may ask to save it first.
    const top = () => this.dialogs.stack.at(-1);
    for (let k = 0; k < 100 && !(top()?.kind === 'message' || top()?.layout?.name === 'DL_LOADWORLD'); ++k) {
      await new Promise(done => setTimeout(done, 30));
    }
    if (top()?.kind === 'message') await feed('answer no');
    await feed(`select ${kWorldList} ${name}`);
    await feed('press 1');
    await loading;
    this.notice(problems.length > 0
      ? `The world of the link could not be opened: ${problems[0]}.`
      : `${name}, from the link, is open in paint mode and kept among your worlds: Play plays it.`);
  }

  // The link the page was opened with, taken out of the address so that a reload starts
  // afresh: resolves to the replay to play, or null. A world opens once the game is up.
  async open(gameIsUp) {
    let found;
    try {
      found = await readLink(location.hash);
    } catch (error) {
      history.replaceState(null, '', location.pathname + location.search);
      this.notice(`This share link is damaged: ${error.message}. Coilrun starts as usual.`);
      return null;
    }
    if (!found) return null;
    history.replaceState(null, '', location.pathname + location.search);
    if (found.world && found.replay) {
      const world = linkFor({ world: await pack(found.world.bytes), name: found.world.name });
      this.notice(`The link also holds the world ${found.world.name}.`, {
        caption: 'Open it', run: () => { location.href = world; location.reload(); },
      });
    } else if (found.world) {
      const waiting = setInterval(() => {
        if (!gameIsUp()) return;
        clearInterval(waiting);
        this.openWorld(found.world);
      }, 100);
    }
    return found.replay || null;
  }
}
