// What the tests and the benchmarks read of the page, as window.tunwel: the
// counts and timings the page keeps (`stats`), the window state as read, the
// number of pages, whether it is idle, the program's end, and a way to send
// actions as the page sends the user's.

// The page's counts. latencies: per action taken, from sending it to its
// picture on the canvas; arrivals: to its answer's coming. pictureBytes: per
// action taken, the bytes of picture that came since the answer before.
export function pageStats() {
  return {
    opened: 0, frames: 0, states: 0, acks: 0, refused: [], latencies: [], arrivals: [], work: [], publish: [], send: [],
    bytes: { picture: 0, text: 0 }, pictureBytes: [],
  };
}

// `page`: the page's own answers, each a function.
export function installTestProbe(stats, page) {
  window.tunwel = {
    stats,
    get state() { return page.state(); },
    get pages() { return page.pages(); },
    // Every action sent has been answered and every picture that came drawn.
    idle: () => page.idle(),
    // The exit status once the program has ended (null before).
    get endedStatus() { return page.endedStatus(); },
    // An action sent as the page sends the user's (scripts of actions in tests).
    send: (action) => page.send(action),
    // With the program in the page: its trace log so far.
    log: () => page.log(),
  };
}
