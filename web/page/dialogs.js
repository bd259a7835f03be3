// The game's dialogs and message boxes in HTML, laid out from the dialog templates the
// program sends (sizes in dialog units, two pixels each). The program runs each dialog's
// procedure; the page only shows it and queues the presses, Enter, Escape and double-clicks.
import { EventType } from './events.js';
import { Constants } from './constants.js';
import { picture, pictureSize } from './pictures.js';

const kUnit = Constants.dialogUnit;
const { ok: kIdOk, cancel: kIdCancel, yes: kIdYes, no: kIdNo } = Constants.buttons;
const { clicked: kNotifyClicked, doubleClick: kNotifyDoubleClick } = Constants.notifications;

// The picture `name` at `scale` CSS pixels per pixel, drawn with `zoom` device pixels per
// pixel so that it stays crisp.
function glyph(name, scale, zoom) {
  const copy = document.createElement('canvas');
  const source = picture(name, zoom);
  copy.width = source.width;
  copy.height = source.height;
  copy.style.width = `${source.width / zoom * scale}px`;
  copy.style.height = `${source.height / zoom * scale}px`;
  copy.getContext('2d').drawImage(source, 0, 0);
  return copy;
}

export class Dialogs {
  constructor(layer, post, scale, zoom) {
    this.layer = layer;
    this.post = post;
    this.scale = scale;  // CSS pixels per game pixel
    this.zoom = zoom;    // device pixels per game pixel, a whole number
    this.stack = [];  // {kind: 'dialog'|'message', overlay, controls}
  }

  get isOpen() { return this.stack.length > 0; }

  topDialog() {
    for (let k = this.stack.length - 1; k >= 0; --k) {
      if (this.stack[k].kind === 'dialog') return this.stack[k];
    }
    return null;
  }

  // Where a box `width` x `height` CSS pixels goes: (x, y) within the game's window, kept
  // inside the viewport.
  place(element, x, y, width, height) {
    const frame = document.getElementById('window').getBoundingClientRect();
    const left = Math.max(0, Math.min(frame.left + x, window.innerWidth - width));
    const top = Math.max(0, Math.min(frame.top + y, window.innerHeight - height));
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
  }

  overlay(kind) {
    const overlay = document.createElement('div');
    overlay.className = 'modal-overlay';
    overlay.addEventListener('mousedown', event => {
      if (event.target === overlay) event.preventDefault();
    });
    this.layer.append(overlay);
    const entry = { kind, overlay, controls: new Map(), tabStops: [] };
    this.stack.push(entry);
    return entry;
  }

  open(layout) {
    const entry = this.overlay('dialog');
    entry.layout = layout;
    const u = kUnit * this.scale;
    const dialog = document.createElement('div');
    dialog.className = 'dialog';
    dialog.setAttribute('role', 'dialog');
    dialog.dataset.template = layout.name;
    if (layout.smallFont) dialog.classList.add('small-font');
    if (layout.frame !== 'popup') {
      const title = document.createElement('div');
      title.className = 'titlebar';
      title.textContent = layout.caption;
      dialog.setAttribute('aria-label', layout.caption);
      if (layout.frame === 'system') {
        const close = document.createElement('button');
        close.className = 'system-box';
        close.tabIndex = -1;
        close.setAttribute('aria-label', 'Close');
        close.textContent = '–';
        close.addEventListener('click', () => this.post(EventType.DialogCommand, kIdCancel, kNotifyClicked));
        title.append(close);
      }
      dialog.append(title);
    }
    const client = document.createElement('div');
    client.className = 'client';
    client.style.width = `${layout.width * u}px`;
    client.style.height = `${layout.height * u}px`;
    dialog.append(client);
    for (const control of layout.controls) {
      const element = this.control(control, u);
      if (!element) continue;
      element.classList.add('control');
      if (control.id !== 0) element.dataset.control = control.id;
      element.style.left = `${control.x * u}px`;
      element.style.top = `${control.y * u}px`;
      element.style.width = `${control.width * u}px`;
      element.style.height = `${control.height * u}px`;
      client.append(element);
      if (control.id !== 0 && !entry.controls.has(control.id)) entry.controls.set(control.id, element);
      if (control.tabStop) entry.tabStops.push(element);
      else if (element.tabIndex >= 0 || ['BUTTON', 'INPUT', 'SELECT'].includes(element.tagName)) element.tabIndex = -1;
    }
    dialog.addEventListener('keydown', event => this.dialogKey(entry, event));
    // A click on the dialog's face, not on a control, leaves the focus where it was.
    dialog.addEventListener('mousedown', event => {
      if (!event.target.closest('input, select, button')) event.preventDefault();
    });
    entry.overlay.append(dialog);
    const box = dialog.getBoundingClientRect();
    this.place(dialog, layout.x * u, layout.y * u, box.width, box.height);
    entry.dialog = dialog;
    // The dialog manager gives the focus to the first tab stop; the procedure may move it.
    if (entry.tabStops.length > 0) entry.tabStops[0].focus();
  }

  control(control, u) {
    const { scale, zoom } = this;
    switch (control.kind) {
      case 'static': case 'centred': {
        const text = document.createElement('div');
        text.className = `static ${control.kind}`;
        text.textContent = control.text;
        text.style.lineHeight = `${control.height * u}px`;
        return text;
      }
      case 'icon': {
        const icon = glyph('ic_coilrun', scale, zoom);
        return icon;
      }
      case 'edit': {
        const input = document.createElement('input');
        input.type = 'text';
        input.maxLength = control.limit;
        input.autocomplete = 'off';
        input.spellcheck = false;
        // A phone's keyboard offers Enter as Done, which presses OK as Enter does.
        input.enterKeyHint = 'done';
        input.dataset.control = control.id;
        // A field whose text the game keeps in 8 bits refuses what Latin-1 cannot hold, as
        // it is typed or pasted, rather than keep it as "?".
        const beyondLatin1 = text => control.latin1Only && /[^\u0000-\u00ff]/.test(text || '');
        // Such a field never scrolls: typing stops at its visible width, a paste keeps what
        // fits of it. What was put in ends at the caret; what follows it was there before.
        let before = '';
        input.addEventListener('beforeinput', event => {
          before = input.value;
          const added = event.data ?? (event.dataTransfer && event.dataTransfer.getData('text/plain'));
          if (beyondLatin1(added) && event.cancelable) event.preventDefault();
        });
        input.addEventListener('input', () => {
          if (beyondLatin1(input.value)) {
            // What the field could not stop before it came (a composed character, say).
            const caret = Math.max(0, input.selectionEnd - (input.value.length - before.length));
            input.value = before;
            input.setSelectionRange(caret, caret);
            return;
          }
          const value = input.value;
          if (input.scrollWidth <= input.clientWidth || value.length <= before.length) return;
          const caret = input.selectionEnd;
          const tail = value.slice(caret);
          let head = 0;
          while (head < caret && head < before.length - tail.length && before[head] === value[head]) head++;
          let kept = caret - head;
          do {
            kept--;
            input.value = value.slice(0, head + kept) + tail;
          } while (kept > 0 && input.scrollWidth > input.clientWidth);
          input.setSelectionRange(head + kept, head + kept);
        });
        return input;
      }
      case 'list': {
        const list = document.createElement('select');
        list.size = 8;
        list.dataset.control = control.id;
        list.addEventListener('dblclick', event => {
          if (event.target.tagName === 'OPTION') {
            this.post(EventType.DialogCommand, control.id, kNotifyDoubleClick);
          }
        });
        return list;
      }
      case 'button': case 'ok': case 'cancel': {
        const button = document.createElement('button');
        button.className = 'chiselled button';
        button.dataset.control = control.id;
        if (control.kind === 'button') {
          button.textContent = control.text;
        } else {
          const name = control.kind === 'ok' ? 'button_ok' : 'button_cancel';
          button.append(glyph(name, scale, zoom), control.kind === 'ok' ? 'OK' : 'Cancel');
        }
        button.addEventListener('click', () => this.post(EventType.DialogCommand, control.id, kNotifyClicked));
        return button;
      }
      case 'picture': {
        const box = document.createElement('div');
        const size = pictureSize('logo_1111');
        const logo = glyph('logo_1111', scale, zoom);
        logo.style.position = 'absolute';
        logo.style.left = `${(control.width * u - size.width * scale) / 2}px`;
        logo.style.top = `${(control.height * u - size.height * scale) / 2}px`;
        box.append(logo);
        return box;
      }
      case 'panel': {
        const panel = document.createElement('div');
        panel.className = 'panel';
        panel.textContent = control.text.replace('&', '');
        return panel;
      }
      case 'dip': case 'bump': case 'vbump': {
        const line = document.createElement('div');
        line.className = control.kind;
        return line;
      }
      default:
        return null;
    }
  }

  dialogKey(entry, event) {
    if (this.stack[this.stack.length - 1] !== entry) return;
    if (event.key === 'Tab') {
      event.preventDefault();
      const stops = entry.tabStops;
      if (stops.length === 0) return;
      const at = stops.indexOf(document.activeElement);
      const next = at < 0 ? 0 : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
      stops[next].focus();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      // Enter presses the button that has the focus, or else OK.
      const focused = document.activeElement;
      const id = focused && focused.tagName === 'BUTTON' && focused.dataset.control
        ? Number(focused.dataset.control) : kIdOk;
      this.post(EventType.DialogCommand, id, kNotifyClicked);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      this.post(EventType.DialogCommand, kIdCancel, kNotifyClicked);
    }
  }

  close() {
    const entry = this.topDialog();
    if (!entry) return;
    entry.overlay.remove();
    this.stack.splice(this.stack.indexOf(entry), 1);
    this.refocus();
  }

  refocus() {
    const top = this.stack[this.stack.length - 1];
    if (top) {
      const target = top.kind === 'dialog' ? (top.tabStops[0] || top.dialog) : top.buttons[0];
      if (target && !top.overlay.contains(document.activeElement)) target.focus();
    } else {
      document.getElementById('screen').focus();
    }
  }

  element(id) {
    const entry = this.topDialog();
    return entry ? entry.controls.get(id) : undefined;
  }

  setItemText(id, text) {
    const element = this.element(id);
    if (!element) return;
    if (element.tagName === 'INPUT') element.value = text;
    else if (element.classList.contains('static')) element.textContent = text;
  }

  itemText(id) {
    const element = this.element(id);
    if (!element) return '';
    return element.tagName === 'INPUT' ? element.value : element.textContent;
  }

  setFocus(id) {
    const element = this.element(id);
    if (element) element.focus();
  }

  clearList(id) {
    const element = this.element(id);
    if (element && element.tagName === 'SELECT') element.replaceChildren();
  }

  addListEntry(id, entry) {
    const element = this.element(id);
    if (element && element.tagName === 'SELECT') element.append(new Option(entry, entry));
  }

  selectedListEntry(id) {
    const element = this.element(id);
    if (!element || element.tagName !== 'SELECT' || element.selectedIndex < 0) return null;
    return element.options[element.selectedIndex].text;
  }

  hasListEntry(id, entry) {
    const element = this.element(id);
    return !!element && element.tagName === 'SELECT' && [...element.options].some(o => o.text === entry);
  }

  selectListEntry(id, entry) {
    const element = this.element(id);
    if (!element || element.tagName !== 'SELECT') return;
    const index = [...element.options].findIndex(o => o.text === entry);
    if (index >= 0) element.selectedIndex = index;
  }

  // `answers`: the box's buttons, left to right, as the program's one table gives them.
  openMessageBox(text, style, answers) {
    const entry = this.overlay('message');
    const u = this.scale;
    const box = document.createElement('div');
    box.className = 'dialog message';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-label', 'Coilrun');
    box.dataset.style = style;
    const title = document.createElement('div');
    title.className = 'titlebar';
    title.textContent = 'Coilrun';
    const body = document.createElement('div');
    body.className = 'text';
    const icon = this.messageIcon(style & 0xf0);
    if (icon) body.append(icon);
    const words = document.createElement('span');
    words.textContent = text;
    body.append(words);
    const row = document.createElement('div');
    row.className = 'buttons';
    const names = { [kIdOk]: 'OK', [kIdCancel]: 'Cancel', [kIdYes]: 'Yes', [kIdNo]: 'No' };
    entry.buttons = answers.map(answer => {
      const button = document.createElement('button');
      button.className = 'chiselled';
      button.dataset.answer = answer;
      if (answer === kIdYes || answer === kIdNo) {
        const u1 = document.createElement('u');
        u1.textContent = names[answer][0];
        button.append(u1, names[answer].slice(1));
      } else {
        button.textContent = names[answer];
      }
      button.addEventListener('click', () => this.post(EventType.MessageAnswer, answer));
      row.append(button);
      return button;
    });
    box.append(title, body, row);
    box.addEventListener('keydown', event => {
      if (this.stack[this.stack.length - 1] !== entry) return;
      const key = event.key.toLowerCase();
      let answer = null;
      if (key === 'escape') {
        // The program decides what Escape presses in this box.
        answer = kIdCancel;
      } else if (key === 'enter') {
        answer = Number((document.activeElement && document.activeElement.dataset.answer) || answers[0]);
      } else if (key === 'y' && answers.includes(kIdYes)) {
        answer = kIdYes;
      } else if (key === 'n' && answers.includes(kIdNo)) {
        answer = kIdNo;
      } else if (key === 'tab' || key === 'arrowleft' || key === 'arrowright') {
        const at = entry.buttons.indexOf(document.activeElement);
        const step = (key === 'arrowleft' || (key === 'tab' && event.shiftKey)) ? -1 : 1;
        entry.buttons[(at + step + entry.buttons.length) % entry.buttons.length].focus();
      } else {
        return;
      }
      event.preventDefault();
      if (answer !== null) this.post(EventType.MessageAnswer, answer);
    });
    entry.overlay.append(box);
    entry.dialog = box;
    const size = box.getBoundingClientRect();
    const frame = document.getElementById('window').getBoundingClientRect();
    this.place(box, (frame.width - size.width) / 2, (frame.height - size.height) / 2 - 20 * u, size.width, size.height);
    entry.buttons[0].focus();
  }

  messageIcon(kind) {
    if (kind !== 0x30 && kind !== 0x20 && kind !== 0x10 && kind !== 0x40) return null;
    const size = 32;
    const canvas = document.createElement('canvas');
    canvas.width = size;
    canvas.height = size;
    canvas.className = 'icon';
    const c = canvas.getContext('2d');
    if (kind === 0x30) {
      c.fillStyle = '#ffff00';
      c.beginPath(); c.moveTo(16, 2); c.lineTo(31, 30); c.lineTo(1, 30); c.closePath(); c.fill();
      c.strokeStyle = '#000000'; c.lineWidth = 2; c.stroke();
    } else {
      c.fillStyle = kind === 0x10 ? '#ff0000' : '#ffffff';
      c.beginPath(); c.arc(16, 16, 14, 0, 2 * Math.PI); c.fill();
      c.strokeStyle = '#000000'; c.lineWidth = 2; c.stroke();
    }
    c.fillStyle = kind === 0x20 ? '#000080' : '#000000';
    c.font = 'bold 20px "DejaVu Sans", Arial, sans-serif';
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    c.fillText({ 0x30: '!', 0x20: '?', 0x10: '×', 0x40: 'i' }[kind], 16, kind === 0x30 ? 19 : 17);
    return canvas;
  }

  closeMessageBox() {
    for (let k = this.stack.length - 1; k >= 0; --k) {
      if (this.stack[k].kind === 'message') {
        this.stack[k].overlay.remove();
        this.stack.splice(k, 1);
        break;
      }
    }
    this.refocus();
  }
}
