// The names the page's scripts share, for the JavaScript check: what the
// build writes before them (siteData, web/site/pagedata.cpp), what the start
// script shares with the arrangement and the program's library
// (puzzlePage), and what the program reads of the page (Module).

/** An arrangement of the window (web/site/pagelayout.h). */
interface Arrangement {
  /** The page root's class while it is drawn. */
  name: string;
  width: number;
  height: number;
  /** Its places, as a style sheet under the root's class. */
  style: string;
}

/** The values the build decides for the page's scripts. */
interface PageData {
  /** The files the page fetches itself, by their own names: [served name, integrity]. */
  files: Record<string, [string, string]>;
  /** The pictures the program holds (keys of files), at each density: 1, 2. */
  held: [string[], string[]];
  /** The program's script and its code (keys of files), the icon, the manifest and the service worker. */
  program: string;
  code: string;
  icon: string;
  manifest: string;
  serviceWorker: string;
  /** The service worker's cache of the files named by their content. */
  contentCache: string;
  /** How long the page waits for its program before it fails, in milliseconds. */
  loadingBound: number;
  /** How long the program may take before the loading note says the connection is slow. */
  slowBound: number;
  /** How long a program whose files have all come may take to start before the page says it cannot. */
  startBound: number;
  /** How long the program waits for the first frame of a page out of sight. */
  firstFrameWait: number;
  /** How long the window waits for its pictures before it is shown without them. */
  showBound: number;
  /** The faces the window starts with, as [font, a letter the face draws]. */
  faces: [string, string][];
  /** Designed, upright, sideways. */
  arrangements: [Arrangement, Arrangement, Arrangement];
  /** The least scales of the designed window with a touch screen and with a mouse. */
  leastTouchScale: number;
  leastPointerScale: number;
  /** The height of the bar of buttons above the window, in CSS pixels. */
  toolsHeight: number;
}
declare const siteData: PageData;

/** The failure line's causes, the failure element's data attributes: nothing came back or
 * a transfer was cut; the server answered wrong; a policy of the host's refused what the game
 * needs; everything came and the program did not start; no WebAssembly; a fault in a press. */
type FailureCause = "network" | "site" | "policy" | "program" | "unsupported" | "fault";

/** The page's first script (boot.js), inside index.html. */
interface PuzzleBoot {
  /** Shows the failure line for the cause, once; with unplayed, says the kept presses were not. */
  fail(cause: FailureCause, unplayed?: boolean): void;
  /** The server's whole and right answer for a file of the site, the browser's copy renewed;
   * else rejects with {cause}. */
  check(address: string, integrity: string, type?: string): Promise<Response>;
  /** Fulfilled once the page's style sheet is in. */
  styled: Promise<unknown>;
}

/** A press kept before the game was ready: a button's id, or a key as its event gives it. */
type EarlyPress = string | {
  key: string; code: string; ctrlKey: boolean; altKey: boolean; metaKey: boolean;
  shiftKey: boolean; repeat: boolean; preventDefault(): void;
};

/** The start script's state (start.js), for the arrangement and the program. */
interface PuzzlePage {
  /** The scale the window is drawn at; arrange.js sets it. */
  scale: number;
  /** The density of the pictures the window is drawn with: 1 or 2. */
  pictureScale(): number;
  /** Fulfilled once the first frame's pictures are decoded and its faces are in. */
  windowIn: Promise<unknown>;
  /** The presses made before the game was ready, in order; no more are kept. */
  takeEarlyPresses(): EarlyPress[];
  /** Fetches a picture of the site, its bytes checked, and holds it in the page: its blob: address. */
  holdPicture(file: string): Promise<string>;
  /** Fulfilled once the picture can be drawn: decoded, or loaded in a page out of sight. */
  pictureIn(picture: HTMLImageElement): Promise<unknown>;
  /** The game is ready to play. */
  started(): void;
  /** Shows the failure line for the cause, or for what the page knows of it. */
  failed(cause?: FailureCause): void;
}

/** What the program (Emscripten's output) takes from the page before it runs. */
interface ProgramModule {
  onAbort(): void;
  instantiateWasm(imports: WebAssembly.Imports,
                  receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void): {};
}

interface Window {
  puzzleBoot: PuzzleBoot;
  puzzlePage: PuzzlePage;
  Module: ProgramModule;
}
declare var puzzlePage: PuzzlePage;
declare var puzzleBoot: PuzzleBoot;
