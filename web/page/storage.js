// The records in the browser's IndexedDB, under the names the program gives them ("/COILRUN.HI",
// "/my-world"), byte for byte. The page reads them all before the program starts; every write
// of the program waits here until the browser has kept it.
import { Constants } from './constants.js';

const kDatabase = 'coilrun';
const kRecords = 'records';
// Where the program keeps the replay of each game that entered the high-score table.
const kBestGames = `/${Constants.bestGamesFolder}/`;

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

// Why the browser would not keep a record, in words a player can read.
function refusal(error) {
  if (error && error.name === 'QuotaExceededError') {
    return "the browser's storage for this page is full";
  }
  return `the browser would not keep it (${error ? error.message || error.name : 'no storage'})`;
}

export class Storage {
  constructor() {
    this.database = null;
    this.records = new Map();  // what is kept now, name -> bytes
    this.restored = [];        // [name, bytes] for the program to take at its start
    this.problem = '';
  }

  async open() {
    try {
      if (!window.indexedDB) throw new Error('this browser has no IndexedDB');
      const opening = indexedDB.open(kDatabase, 1);
      opening.onupgradeneeded = () => opening.result.createObjectStore(kRecords);
      this.database = await request(opening);
      const store = this.database.transaction(kRecords).objectStore(kRecords);
      const [names, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
      names.forEach((name, k) => {
        const bytes = new Uint8Array(values[k]);
        this.records.set(name, bytes);
        this.restored.push([name, bytes]);
      });
    } catch (error) {
      this.database = null;
      this.problem = `This browser keeps no records for the page (${error.message || error.name}; ` +
        'private browsing?): high scores and worlds last only until the page is closed.';
    }
  }

  // Resolves to '' once the record is kept, or to why it was not.
  async write(name, bytes) {
    if (!this.database) {
      // Without storage the records live in memory for this visit; the player was told once.
      this.records.set(name, bytes);
      return '';
    }
    try {
      const transaction = this.database.transaction(kRecords, 'readwrite');
      transaction.objectStore(kRecords).put(bytes, name);
      await new Promise((resolve, reject) => {
        transaction.oncomplete = resolve;
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error);
      });
      this.records.set(name, bytes);
      return '';
    } catch (error) {
      return refusal(error);
    }
  }

  // The kept best games' replays, the newest first.
  bestGames() {
    return [...this.records.keys()].filter(name => name.startsWith(kBestGames)).sort().reverse();
  }

  // The world files kept, by name (every record of the program but the high-score table and
  // the best games).
  worldNames() {
    return [...this.records.keys()]
      .filter(name => name.startsWith('/') && !/\/COILRUN\.HI$/.test(name) && !name.startsWith(kBestGames)).sort();
  }
}
