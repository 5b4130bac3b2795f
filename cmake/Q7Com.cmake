# COM interfaces from IDL, compiled by widl (Debian's mingw-w64-tools) against the system
# interface definitions of Wine's development files (libwine-dev: oaidl.idl, ocidl.idl)
# and Wine's stdole2.tlb for importlib.
#
# q7_idl(<name> <idl file>) makes the target <name> (an object library) holding the
# interface identifiers (<idl>_i.c), with the folder of the generated header <idl>.h and
# type library <idl>.tlb as its public include folder; a resource script that embeds the
# type library (TYPELIB 1) finds it there. Windows builds only.
set(Q7_IDL_INCLUDE /usr/include/wine/wine/windows CACHE PATH "System IDL files (libwine-dev)")
set(Q7_IDL_LIBPATH /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH "Folder of stdole2.tlb")

function(q7_idl name idl)
  find_program(Q7_WIDL ${Q7_MINGW_TRIPLE}-widl REQUIRED)
  get_filename_component(base ${idl} NAME_WE)
  get_filename_component(idl_abs ${idl} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/idl_${name})
  set(flags -I${Q7_IDL_INCLUDE} -L ${Q7_IDL_LIBPATH} --nostdinc)
  add_custom_command(OUTPUT ${out}/${base}.h ${out}/${base}_i.c ${out}/${base}.tlb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${Q7_WIDL} ${flags} -h -o ${out}/${base}.h ${idl_abs}
    COMMAND ${Q7_WIDL} ${flags} -u -o ${out}/${base}_i.c ${idl_abs}
    COMMAND ${Q7_WIDL} ${flags} -t -o ${out}/${base}.tlb ${idl_abs}
    DEPENDS ${idl_abs}
    COMMENT "Compiling ${base}.idl")
  add_library(${name} OBJECT ${out}/${base}_i.c)
  target_include_directories(${name} PUBLIC ${out})
  set_source_files_properties(${out}/${base}_i.c PROPERTIES GENERATED TRUE)
  add_custom_target(${name}_files DEPENDS ${out}/${base}.h ${out}/${base}.tlb)
  add_dependencies(${name} ${name}_files)
  set_property(TARGET ${name} PROPERTY Q7_TLB ${out}/${base}.tlb)
endfunction()
