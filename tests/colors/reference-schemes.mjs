// Prints, as JSON, the reference library's light and dark tonal-spot schemes for a fixed list of seeds
// and for random seeds drawn with a fixed PRNG seed, so that every run compares the same colours.
import { register } from 'node:module';

register('./resolve-js-suffix.mjs', import.meta.url);
const mcu = await import('@material/material-color-utilities');

const roles = [
  'primary', 'onPrimary', 'primaryContainer', 'onPrimaryContainer', 'inversePrimary', 'surfaceTint',
  'secondary', 'onSecondary', 'secondaryContainer', 'onSecondaryContainer',
  'tertiary', 'onTertiary', 'tertiaryContainer', 'onTertiaryContainer',
  'error', 'onError', 'errorContainer', 'onErrorContainer',
  'background', 'onBackground', 'surface', 'onSurface', 'surfaceDim', 'surfaceBright',
  'surfaceContainerLowest', 'surfaceContainerLow', 'surfaceContainer', 'surfaceContainerHigh',
  'surfaceContainerHighest', 'inverseSurface', 'inverseOnSurface', 'shadow', 'scrim',
  'surfaceVariant', 'onSurfaceVariant', 'outline', 'outlineVariant',
];

const fixedSeeds = [
  0x286448, 0x6750a4, 0xff0000, 0x00ff00, 0x0000ff, 0xfa2bec, 0xffff00, 0x00ffff, 0xff00ff,
  0x000000, 0xffffff, 0x808080, 0x010101, 0xfefefe, 0xb3a100, 0xf4f6f3, 0xe91e63, 0xff0040,
  0x3f51b5, 0x795548, 0x9e9d24, 0xc0ca33, 0x004d40, 0xffd600,
];

// mulberry32: small, deterministic, the same on every Node version.
function mulberry32(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const randomCount = Number(process.argv[2] ?? 400);
const random = mulberry32(20240607);
const seeds = [...fixedSeeds];
for (let i = 0; i < randomCount; ++i) seeds.push(Math.floor(random() * 0x1000000));

const colors = new mcu.MaterialDynamicColors();
const hex = (argb) => '#' + (argb & 0xffffff).toString(16).padStart(6, '0').toUpperCase();

function scheme(seed, isDark) {
  const dynamicScheme = new mcu.SchemeTonalSpot(mcu.Hct.fromInt(0xff000000 | seed), isDark, 0.0);
  const result = {};
  for (const role of roles) result[role] = hex(colors[role]().getArgb(dynamicScheme));
  return result;
}

const output = seeds.map((seed) => ({ seed: hex(seed), light: scheme(seed, false), dark: scheme(seed, true) }));
process.stdout.write(JSON.stringify({ roles, schemes: output }) + '\n');
