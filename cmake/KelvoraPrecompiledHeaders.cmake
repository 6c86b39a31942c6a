# Precompiled headers: the Qt, standard library and test framework headers that
# nearly every source includes are parsed once per group of targets instead of
# once per source. Our own headers stay out, so that changing one rebuilds only
# what includes it.
#
# A group's headers are compiled in a small anchor target that links only the
# Qt modules and test frameworks (so that it compiles at once, not after our
# libraries); the group's targets reuse them. GCC checks that the flags agree,
# and -Winvalid-pch with -Werror turns a mismatch into an error.

# ccache keeps objects built with a precompiled header only when told that the
# header's macros and time stamps may be trusted.
if(KELVORA_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(KELVORA_PCH_CORE
    <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <set> <span>
    <string> <utility> <vector>
    <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDate> <QtCore/QDir>
    <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList> <QtCore/QObject>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtGui/QImage>)

set(KELVORA_PCH_WIDGETS
    <QtGui/QKeyEvent> <QtGui/QPainter> <QtGui/QShowEvent>
    <QtGui/QAction> <QtWidgets/QApplication> <QtWidgets/QCheckBox>
    <QtWidgets/QDialog> <QtWidgets/QFrame> <QtWidgets/QGridLayout>
    <QtWidgets/QHBoxLayout> <QtWidgets/QHeaderView> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QMenu> <QtWidgets/QPushButton> <QtWidgets/QStyle>
    <QtWidgets/QTreeView> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>
    <QtCore/QTimer>)

set(KELVORA_PCH_TESTS <random> <QtCore/QTemporaryDir> <QtCore/QJsonArray>
    <QtCore/QJsonDocument> <QtCore/QJsonObject>)

# kelvora_pch_anchor(<anchor> HEADERS <header>... [LIBRARIES <lib>...]
#                    [DEFINITIONS <def>...])
function(kelvora_pch_anchor anchor)
    cmake_parse_arguments(PCH "" "" "HEADERS;LIBRARIES;DEFINITIONS" ${ARGN})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${anchor}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// Compiles the precompiled headers of its group.\n")
    endif()
    add_library(${anchor} OBJECT ${source})
    target_link_libraries(${anchor} PRIVATE ${PCH_LIBRARIES})
    if(PCH_DEFINITIONS)
        target_compile_definitions(${anchor} PRIVATE ${PCH_DEFINITIONS})
    endif()
    target_precompile_headers(${anchor} PRIVATE ${PCH_HEADERS})
endfunction()

# kelvora_reuse_pch(<anchor> <target>...): the targets use the anchor's headers.
function(kelvora_reuse_pch anchor)
    if(KELVORA_PCH AND TARGET ${anchor})
        foreach(target ${ARGN})
            target_precompile_headers(${target} REUSE_FROM ${anchor})
        endforeach()
    endif()
endfunction()
