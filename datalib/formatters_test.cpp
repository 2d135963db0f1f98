#include "formatters.h"

#include <gtest/gtest.h>
