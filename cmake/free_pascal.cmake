# Free Pascal programs over TDbf, the second dBASE writer the tests and
# benchmarks compare with; found only when the compiler and its dBASE unit
# are installed (fp-compiler, fp-units-db).
find_program(FPC_COMPILER fpc)
file(GLOB tdbf_unit /usr/lib/*/fpc/*/units/*/fcl-db/dbf.ppu)
if(FPC_COMPILER AND tdbf_unit)
  set(PAPERWISP_HAVE_TDBF TRUE)
endif()

# Compiles SOURCE into target NAME at OPTIMIZE (-O1, -O2); the program's
# path is left in NAME_program.
function(paperwisp_tdbf_program name source optimize)
  set(program ${CMAKE_CURRENT_BINARY_DIR}/tdbf/${name})
  add_custom_command(OUTPUT ${program}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/tdbf
    COMMAND ${FPC_COMPILER} ${optimize} -v0 -FE${CMAKE_CURRENT_BINARY_DIR}/tdbf ${source}
    DEPENDS ${source}
    COMMENT "Compiling the TDbf program ${name}")
  add_custom_target(${name} DEPENDS ${program})
  set(${name}_program ${program} PARENT_SCOPE)
endfunction()
