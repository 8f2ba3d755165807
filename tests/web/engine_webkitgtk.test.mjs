// The browser suite's core checks in WebKitGTK (Debian's WebKitWebDriver under Xvfb, selenium-webdriver).

import { runCoreChecks } from './lib/core_checks.mjs';
import { engine } from './lib/drivers/webkitgtk.mjs';

runCoreChecks(engine);
