// What Emscripten 3.1.6 gives a --js-library (library.js), for the
// JavaScript check: the library to merge into, and the runtime's names its
// functions use (src/library.js, src/runtime_strings.js, src/embind/emval.js).
declare function mergeInto(target: object, source: Record<string, Function | string[] | object>): void;
declare const LibraryManager: { library: object };
/** A C string in the program's memory as a JavaScript string. */
declare function UTF8ToString(pointer: number, maxBytes?: number): string;
/** Embind's handles of JavaScript values (emscripten::val). */
declare const Emval: {
  toHandle(value: unknown): number;
  toValue(handle: number): unknown;
};
/** A JavaScript string written into the program's memory as a C string. */
declare function stringToUTF8(text: string, pointer: number, maxBytes: number): void;
/** The program's memory. */
declare const HEAP32: Int32Array;
declare const HEAPF64: Float64Array;

// The program's own functions that the page's events call
// (web/page/pageevents.cpp), and the library's shared state (library.js).
declare function _page_clicked(control: number): void;
declare function _page_pointer_pressed(touch: number, under: number, x: number, y: number): void;
declare function _page_pointer_released(touch: number, under: number, x: number, y: number): void;
declare function _page_pointer_cancelled(touch: number): void;
declare function _page_pointer_moved(control: number): void;
declare function _page_key_pressed(flags: number, focused: number, arrangement: number): number;
declare function _page_playing(): number;
declare function _page_tool_pressed(hint: number): void;
declare function _page_close_help(): void;
declare function _page_help_closed(restoreFocus: number): void;
declare function _page_play_again(): void;
declare const pageElements: HTMLElement[];
declare const pageFocusBeforeHelp: { element: Element | null };
declare const pageAdvice: { timer: number };
declare const pageKeys: { play: ((event: any) => void) | null };
/** The program has ended (abort). */
declare const ABORT: boolean;
