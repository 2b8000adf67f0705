/*
 * Clones an object, first setting the clone-rebuild flag on any terrain surface it carries.
 */
#include "model/CTerrainSurface.h"

#include "model/CPaint.h"

CPaint* CTerrainSurface::CloneForLayout(CPaint* source) {
    if (CTerrainSurface* terrain = source->TerrainSurface())
        terrain->SetCloneRebuild(1);
    return source->Clone();
}
