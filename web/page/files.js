// Files in and out of the page: downloads, the file picker and dropped files.
export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// A list of records under `anchor`, each shown by its name without folders; `chosen` gets
// the record the player clicks.
export function chooseRecord(anchor, records, chosen) {
  const list = document.createElement('div');
  list.className = 'menu-popup';
  list.setAttribute('role', 'menu');
  for (const record of records) {
    const row = document.createElement('div');
    row.className = 'menu-item';
    row.setAttribute('role', 'menuitem');
    row.textContent = record.slice(record.lastIndexOf('/') + 1);
    row.addEventListener('click', () => {
      list.remove();
      chosen(record);
    });
    row.addEventListener('mouseenter', () => row.classList.add('active'));
    row.addEventListener('mouseleave', () => row.classList.remove('active'));
    list.append(row);
  }
  const box = anchor.getBoundingClientRect();
  list.style.left = `${box.left + window.scrollX}px`;
  list.style.top = `${box.bottom + window.scrollY}px`;
  document.body.append(list);
  setTimeout(() => document.addEventListener('click', () => list.remove(), { once: true }));
}

// Lets the player choose one file; resolves to { name, bytes } or null when none was chosen.
export function chooseFile(picker, accept = '') {
  return new Promise(resolve => {
    picker.accept = accept;
    picker.value = '';
    picker.onchange = async () => {
      const file = picker.files[0];
      resolve(file ? { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) } : null);
    };
    picker.click();
  });
}

// The replay a reload is to play: kept for the one page load that follows.
const kReplayKey = 'coilrun-replay';

// Returns why not, when the replay cannot be kept for the reload.
export function watchReplayAfterReload(text) {
  try {
    sessionStorage.setItem(kReplayKey, text);
  } catch (error) {
    return `That replay cannot be opened here (${error.name === 'QuotaExceededError'
      ? 'it is larger than the browser keeps for a page' : error.message}).`;
  }
  location.reload();
  return '';
}

export function takePendingReplay() {
  const text = sessionStorage.getItem(kReplayKey);
  sessionStorage.removeItem(kReplayKey);
  return text;
}
