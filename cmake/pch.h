// Precompiled header of the screens, the widget libraries and the tests: the standard library and Qt.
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
