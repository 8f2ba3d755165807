// The browser suite's core checks in Firefox ESR (WebDriver BiDi, puppeteer-core).

import { runCoreChecks } from './lib/core_checks.mjs';
import { engine } from './lib/drivers/firefox.mjs';

runCoreChecks(engine);
