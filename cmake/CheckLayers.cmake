# cmake -DLAYERS=docs/architecture.md -DLINKS=<file> -P CheckLayers.cmake
# Fails when a library links one in its own layer or above, or when a library is in no layer.
# LAYERS: the layer table of docs/architecture.md, rows "| <n> | `kb_a`, `kb_b` | ... |".
# LINKS: one "lib" or "lib dep" per line (cmake/Layers.cmake writes it at configure time).
file(STRINGS ${LAYERS} rows REGEX "^\\| *[0-9]+ *\\|")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^\\| *([0-9]+) *\\|([^|]*)" _ "${row}")
  set(level ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "kb_[a-z0-9_]+" names "${CMAKE_MATCH_2}")
  foreach(name IN LISTS names)
    set(layer_${name} ${level})
  endforeach()
endforeach()

file(STRINGS ${LINKS} links)
set(faults "")
foreach(link IN LISTS links)
  string(REPLACE " " ";" pair "${link}")
  list(GET pair 0 lib)
  if(NOT DEFINED layer_${lib})
    string(APPEND faults "  ${lib} is in no layer: add it to the layer table in docs/architecture.md\n")
    set(layer_${lib} 0)
  endif()
  list(LENGTH pair count)
  if(count EQUAL 2)
    list(GET pair 1 dep)
    if(DEFINED layer_${dep} AND NOT layer_${dep} LESS layer_${lib})
      string(APPEND faults "  ${lib} (layer ${layer_${lib}}) links ${dep} (layer ${layer_${dep}}): "
        "a library may link only the layers below its own; raise an event or move the code down\n")
    endif()
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Library layering broken:\n${faults}")
endif()
message(STATUS "Every library links only layers below its own")
