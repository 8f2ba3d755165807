// The browser suite's core checks in Chromium (playwright-core, Debian's chromium).

import { runCoreChecks } from './lib/core_checks.mjs';
import { engine } from './lib/drivers/chromium.mjs';

runCoreChecks(engine);
