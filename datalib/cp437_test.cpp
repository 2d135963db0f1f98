#include "cp437.h"

#include <gtest/gtest.h>
