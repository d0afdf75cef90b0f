// What Emscripten 3.1.6 gives a --js-library (library.js), for the
// JavaScript check: the library to merge into, and the runtime's names its
// functions use (src/library.js, src/runtime_strings.js, src/embind/emval.js).
declare function mergeInto(target: object, source: Record<string, Function | string[]>): void;
declare const LibraryManager: { library: object };
/** A C string in the program's memory as a JavaScript string. */
declare function UTF8ToString(pointer: number): string;
/** Embind's handles of JavaScript values (emscripten::val). */
declare const Emval: {
  toHandle(value: unknown): number;
  toValue(handle: number): unknown;
};
