// What the page's extras follow (the embedding page's message API, the
// research events), told once by the page: "action" (each action it sends,
// { n, action }, n counting from 1 in each run as the program's answers do),
// "answer" (the program's answer to action n, shown: { n, refused }),
// "readings" (a part of the readings shown: { part, readings }) and "opened"
// (a fresh run or connection), "state" (the windows' state shown) and
// "recording" (the served program's recording, as it sent it).
export const pageEvents = new EventTarget();

export function tell(type, detail = {}) {
  pageEvents.dispatchEvent(new CustomEvent(type, { detail }));
}

// Calls listener(detail) on each event of the type; returns its undoing.
export function follow(type, listener) {
  const on = (e) => listener(e.detail);
  pageEvents.addEventListener(type, on);
  return () => pageEvents.removeEventListener(type, on);
}
