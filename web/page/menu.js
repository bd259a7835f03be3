// The menu bar MU_COILRUN in HTML, built from the shell's menu layout; checks and greys come
// from the shell's menu state. An open menu tells the program, which holds the game.
import { EventType } from './events.js';

// "&Game" as text with the mnemonic letter underlined; returns the letter, if any.
function label(element, text) {
  const at = text.indexOf('&');
  if (at < 0 || at + 1 >= text.length) {
    element.append(text);
    return null;
  }
  element.append(text.slice(0, at));
  const u = document.createElement('u');
  u.textContent = text[at + 1];
  element.append(u, text.slice(at + 2));
  return text[at + 1].toLowerCase();
}

export class MenuBar {
  constructor(bar, post) {
    this.bar = bar;
    this.post = post;
    this.popups = [];
    this.checked = new Set();
    this.greyed = new Set();
    this.active = -1;      // the title highlighted, or -1 when the menu is closed
    this.open = null;      // the open popup element chain: [{element, items, index}]
    this.enabled = true;
    document.addEventListener('mousedown', event => {
      if (this.active >= 0 && !event.target.closest('.menu-popup, #menubar')) this.close();
    });
  }

  get isActive() { return this.active >= 0; }

  build(entries) {
    let popup = null;
    let target = null;
    for (const entry of entries) {
      if (entry.kind === 'popup') {
        popup = { text: entry.text, items: [] };
        this.popups.push(popup);
        target = popup.items;
      } else if (entry.kind === 'submenu') {
        const submenu = { kind: 'submenu', text: entry.text, items: [] };
        popup.items.push(submenu);
        target = submenu.items;
      } else if (entry.kind === 'end') {
        target = popup.items;
      } else {
        target.push({ kind: entry.kind, text: entry.text, id: entry.id });
      }
    }
    this.popups.forEach((popup, index) => {
      const title = document.createElement('div');
      title.className = 'menu-title';
      title.setAttribute('role', 'menuitem');
      title.setAttribute('aria-haspopup', 'true');
      if (index === this.popups.length - 1) title.classList.add('right');
      popup.mnemonic = label(title, popup.text);
      popup.title = title;
      title.addEventListener('mousedown', event => {
        event.preventDefault();
        if (this.active === index && this.open) this.close();
        else this.activate(index, true);
      });
      // Only a mouse hovers: a tap on another title must not open it on the way in and
      // then close it again.
      title.addEventListener('pointerenter', event => {
        if (event.pointerType === 'mouse' && this.open && this.active !== index) this.activate(index, true);
      });
      this.bar.append(title);
    });
  }

  setState(checked, greyed) {
    this.checked = new Set(checked);
    this.greyed = new Set(greyed);
  }

  // Highlights popup `index` of the bar, and opens it when `drop` is set.
  activate(index, drop) {
    if (!this.enabled) return;
    const wasActive = this.active >= 0;
    this.closePopups();
    if (this.active >= 0) this.popups[this.active].title.classList.remove('active');
    this.active = index;
    this.popups[index].title.classList.add('active');
    if (drop) this.openPopup(this.popups[index].items, this.popups[index].title, false);
    // The menu opened or its selection moved.
    if (!wasActive || drop) this.post(EventType.Menu, 0);
  }

  close() {
    if (this.active < 0) return;
    this.closePopups();
    this.popups[this.active].title.classList.remove('active');
    this.active = -1;
    this.post(EventType.Menu, 1);
  }

  closePopups(depth = 0) {
    while (this.open && this.open.length > depth) this.open.pop().element.remove();
    if (this.open && this.open.length === 0) this.open = null;
  }

  openPopup(items, anchor, beside) {
    const element = document.createElement('div');
    element.className = 'menu-popup';
    element.setAttribute('role', 'menu');
    const level = { element, items, index: -1, rows: [] };
    items.forEach((item, k) => {
      if (item.kind === 'separator') {
        const line = document.createElement('div');
        line.className = 'menu-separator';
        element.append(line);
        level.rows.push(null);
        return;
      }
      const row = document.createElement('div');
      row.className = 'menu-item';
      row.setAttribute('role', 'menuitem');
      const check = document.createElement('span');
      check.className = 'check';
      if (item.kind === 'item' && this.checked.has(item.id)) {
        check.textContent = '✓';
        row.setAttribute('aria-checked', 'true');
      }
      const text = document.createElement('span');
      item.mnemonic = label(text, item.text);
      row.append(check, text);
      if (item.kind === 'submenu') {
        const arrow = document.createElement('span');
        arrow.className = 'arrow';
        arrow.textContent = '▸';
        row.append(arrow);
      }
      if (item.kind === 'item' && this.greyed.has(item.id)) {
        row.classList.add('greyed');
        row.setAttribute('aria-disabled', 'true');
      }
      if (item.id) row.dataset.command = item.id;
      row.addEventListener('pointerenter', event => {
        if (event.pointerType === 'mouse') this.highlight(level, k);
      });
      row.addEventListener('mousedown', event => event.preventDefault());
      row.addEventListener('click', () => this.choose(level, k));
      element.append(row);
      level.rows.push(row);
    });
    document.body.append(element);
    const box = anchor.getBoundingClientRect();
    element.style.left = `${(beside ? box.right : box.left) + window.scrollX}px`;
    element.style.top = `${(beside ? box.top : box.bottom) + window.scrollY}px`;
    const width = element.getBoundingClientRect().width;
    if (box.left + width > document.documentElement.clientWidth) {
      element.style.left = `${Math.max(0, box.right - width) + window.scrollX}px`;
    }
    if (!this.open) this.open = [];
    this.open.push(level);
    return level;
  }

  highlight(level, k) {
    const depth = this.open.indexOf(level);
    if (depth < 0) return;
    this.closePopups(depth + 1);
    level.rows.forEach((row, j) => row && row.classList.toggle('active', j === k));
    level.index = k;
    const item = level.items[k];
    if (item && item.kind === 'submenu') this.openPopup(item.items, level.rows[k], true);
  }

  choose(level, k) {
    const item = level.items[k];
    if (!item || item.kind === 'separator') return;
    if (item.kind === 'submenu') {
      this.highlight(level, k);
      this.moveIn(this.open[this.open.length - 1], 1);
      return;
    }
    // A greyed item cannot be chosen; the menu stays open.
    if (this.greyed.has(item.id)) return;
    this.close();
    this.post(EventType.Command, item.id, 0);
  }

  moveIn(level, step) {
    const count = level.items.length;
    let k = level.index;
    for (let tries = 0; tries < count; ++tries) {
      k = (k + step + count) % count;
      if (level.items[k].kind !== 'separator') break;
    }
    this.highlight(level, k);
  }

  // The keys while the menu is active. Returns true when the key was the menu's.
  key(event) {
    if (!this.isActive) return false;
    const level = this.open ? this.open[this.open.length - 1] : null;
    switch (event.key) {
      case 'Escape':
        if (this.open && this.open.length > 1) this.closePopups(this.open.length - 1);
        else if (this.open) { this.closePopups(); }
        else this.close();
        return true;
      case 'Alt': case 'F10':
        this.close();
        return true;
      case 'ArrowLeft':
        if (this.open && this.open.length > 1) this.closePopups(this.open.length - 1);
        else this.activate((this.active + this.popups.length - 1) % this.popups.length, !!this.open);
        return true;
      case 'ArrowRight': {
        const item = level && level.items[level.index];
        if (item && item.kind === 'submenu') this.choose(level, level.index);
        else this.activate((this.active + 1) % this.popups.length, !!this.open);
        return true;
      }
      case 'ArrowDown': case 'ArrowUp':
        if (!level) this.activate(this.active, true);
        else this.moveIn(level, event.key === 'ArrowDown' ? 1 : -1);
        return true;
      case 'Enter':
        if (!level) this.activate(this.active, true);
        else if (level.index >= 0) this.choose(level, level.index);
        return true;
      default: {
        const letter = event.key.length === 1 ? event.key.toLowerCase() : null;
        if (!letter) return true;
        if (!level) {
          const index = this.popups.findIndex(p => p.mnemonic === letter);
          if (index >= 0) this.activate(index, true);
          return true;
        }
        const k = level.items.findIndex(item => item.mnemonic === letter);
        if (k >= 0) this.choose(level, k);
        return true;
      }
    }
  }

  // Alt+letter from the game: opens the popup of that mnemonic.
  openByMnemonic(letter) {
    const index = this.popups.findIndex(p => p.mnemonic === letter.toLowerCase());
    if (index < 0) return false;
    this.activate(index, true);
    if (this.open) this.moveIn(this.open[0], 1);
    return true;
  }
}
