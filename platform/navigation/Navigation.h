#pragma once
// Navigation module: navigation meshes built with Recast, agents on a Detour crowd, path and
// nearest-point queries. Include this header for the whole module.
//
// Two layers:
// - Engine-free backend, on raw triangles: NavMeshGeometry (the input soup, grouped into solid or
//   open sources with an area each), NavMeshData (build + CalculatePath + SamplePosition) and
//   NavCrowd (agents with ids, steering, arrival).
// - Engine layer: NavigationSystem (an EngineSystem: builds from the loaded scenes, moves agents after
//   Update), the components NavMeshAgent, NavMeshSettings and NavMeshSourceMesh (registered by
//   RegisterNavigationTypes), and the NavMesh query facade.
//
// Choices:
// - Geometry: colliders of navigation-static objects (boxes, spheres, capsules are solid: their
//   inside is blocked; mesh colliders are surfaces), plus NavMeshSourceMesh components (authored
//   triangles; the component is the mark), plus geometry sources added in code. Triggers, disabled
//   colliders and inactive objects do not count. Winding of the input does not matter.
// - Build settings: the first enabled NavMeshSettings component of the loaded scenes, else the
//   system's defaults (radius 0.5, height 2, slope 45, step 0.4, cell 1/6 by 1/12, tiles of 128
//   cells). A NavMeshSettings in a level template makes a level instantiated at run time rebuild.
// - Areas: 16 (0..15). Colliders give area 0; NavMeshSourceMesh chooses its own. An area mask selects
//   areas by bit; -1 is all. All areas cost the same.
// - Paths: CalculatePath is true for complete and partial paths (a target on another island gives a
//   partial path to the nearest reachable point) and false, with PathInvalid and no corners, when an
//   end is not within about an agent's size of the mesh.
// - Agents plan at once; remaining distance is exact along the path (0 without one, +infinity while
//   unknown); speed 0, isStopped and arrival hold the agent in place. See NavMeshAgent.h.
// - Meshes are cached per process by their exact input and can be baked to files (NavMeshBuildCache,
//   NavMeshBake); a cached, baked or built mesh is the same mesh, bit for bit.
// - Per-frame work and queries allocate nothing: buffers live in the mesh and crowd, and Recast's and
//   Detour's own memory goes through operator new (so leak checkers and allocation counters see it).
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshBuildCache.h"
#include "platform/navigation/NavMeshBuildKey.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshSourceMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationTypes.h"
