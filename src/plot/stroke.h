// How a line of a graph is stroked, on either device.
#pragma once

enum class Stroke { solid, dashed };
