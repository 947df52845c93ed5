// Opened from disk (file://), the browser runs none of the page's modules:
// the page says at once that it must be served, and how. A classic script,
// which a file:// page still runs.
if (location.protocol === 'file:') {
  document.addEventListener('DOMContentLoaded', () => {
    const notice = document.getElementById('notice');
    notice.textContent = 'Tunwel must be served by a web server, not opened from disk: start it with ./run --site in '
      + 'the project, or serve this folder with any static web server (for example python3 -m http.server in it), '
      + 'and open the address it prints. Or open tunwel-one-file.html beside this page, which runs from disk.';
    notice.hidden = false;
    document.body.dataset.connection = 'ended';
    document.getElementById('connection').textContent = 'Not served';
  });
}
