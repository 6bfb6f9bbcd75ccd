// Precompiled header shared by every target: the standard library and the Qt headers most files use.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QtCore>
#include <QtGui>
#include <QtWidgets>
