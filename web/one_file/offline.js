// The one-file page keeps nothing offline: it is a file on the user's disk
// already, and a service worker or web app manifest needs a server.
export function keepOffline() {}
