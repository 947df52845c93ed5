// axe-core's violations on a page as it is, target size too: rule ids and
// where. A target that axe cannot tell for sure (a control of a roving
// tabindex, "is this a target?") counts as one, as a user's pointer sees it.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';

const axeSource = readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export async function axeViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(await axeSource);
  const { violations, incomplete } = await page.evaluate(() =>
    window.axe.run(document, { rules: { 'target-size': { enabled: true } } }));
  return [...violations, ...incomplete.filter((r) => r.id === 'target-size')]
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}
