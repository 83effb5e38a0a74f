// The benchmarks' scene: 99 objects cycling through the twelve classes, spread over the
// ground with one selected, drawn at 1024 x 768 in a GL context of its own.
#pragma once

#include "editing/EditorState.h"

constexpr int BenchWidth = 1024, BenchHeight = 768;

// Makes the benchmark's context current (once) and returns the scene with the render
// mode and grid size set.
TEditorState& BenchScene(int renderMode, int gridSize);

// The same scene with every object textured (a 64 x 64 checker where it has no texture).
TEditorState& TexturedBenchScene(int renderMode);

// Loads the projection of the scene's view for the benchmark's viewport.
void LoadBenchProjection(const TEditorState& state);
