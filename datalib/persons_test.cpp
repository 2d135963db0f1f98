#include "persons.h"

#include <gtest/gtest.h>
