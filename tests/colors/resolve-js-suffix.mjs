// The 0.4.0 build imports some relative modules without their ".js" suffix, which Node's ESM loader
// refuses; retry such an import with the suffix.
export async function resolve(specifier, context, nextResolve) {
  try {
    return await nextResolve(specifier, context);
  } catch (error) {
    if (error.code === 'ERR_MODULE_NOT_FOUND' && specifier.startsWith('.') && !specifier.endsWith('.js'))
      return nextResolve(`${specifier}.js`, context);
    throw error;
  }
}
