#pragma once
// platform/content: the authored game as JSON files below content/ (see docs/content-format.md).
//
//   AssetDatabase  - owns loaded data assets and object templates, one object per file
//   SceneManager   - scenes by build index; asynchronous single/additive loads and unloads
//   Instantiate    - deep copies of templates, scene objects and data assets
//   ContentWriter  - writes loaded objects back as content files
//   ContentTools   - `dronestrike validate` and `dronestrike schema`
//
// Decisions worth knowing:
// - Scene objects and their Transform carry their fields inline; components and data assets carry
//   them under "fields" (a game field may be called "type" or "id").
// - Loading a file is all or nothing and reports every error as "file: json/path: message"; the
//   files a failed file pulled in are taken back too. A file that failed is not read again by the
//   same database.
// - References resolve once all objects of a file exist. A reference that names a scene object where
//   a component is wanted takes the object's first component of that type.
// - Parsing runs on one worker thread; everything that touches objects runs on the main thread. A
//   load waiting for activation has its objects built already (detached, in no scene); activations
//   happen in request order.
// - Project settings (layer names, the physics layer matrix) are meant for content/settings/, which
//   this module leaves to the modules that read them.
#include "platform/content/AssetDatabase.h"
#include "platform/content/AsyncOperation.h"
#include "platform/content/BuildList.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentPath.h"
#include "platform/content/ContentTools.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
