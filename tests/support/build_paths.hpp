// Where this build's source and build folders are. Tests reach them through
// PIZZA_SOURCE_DIR and PIZZA_BINARY_DIR, which call these: the folders are
// compiled into one generated file, so the tests' own objects are the same in
// every clone and ccache can share them.
#pragma once

const char* pizzaSourceDir();
const char* pizzaBinaryDir();
