// The values the build decides for the service worker (sw.js), written at
// its top (web/site/pagedata.cpp), for the JavaScript check.

interface WorkerData {
  /** The cache of this build's page and manifest; every build's begins with cachePrefix. */
  build: string;
  cachePrefix: string;
  /** The cache of the files named by their content, which all builds share. */
  contentCache: string;
  /** The page's address and the manifest's file. */
  page: string;
  manifest: string;
  /** Every file of the site the page may need: [file, served name, integrity]. */
  files: [string, string, string][];
}
declare const siteData: WorkerData;
