// The values the build decides for the service worker (sw.js), written at
// its top (web/site/pagedata.cpp), for the JavaScript check.

interface WorkerData {
  /** The cache of this build, and what every build's cache name begins with. */
  cache: string;
  cachePrefix: string;
  /** The files the page needs at every density. */
  files: string[];
  /** The first frame's flasks, at the screen's density 1 and 2. */
  firstFrame: [string[], string[]];
  /** The pictures the program holds, at the window's density 1 and 2. */
  held: [string[], string[]];
}
declare const siteData: WorkerData;
