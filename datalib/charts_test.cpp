#include "charts.h"

#include <gtest/gtest.h>
