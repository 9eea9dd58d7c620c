# kavo_skin_archive(TARGET OUTPUT DIR [DIR ...])
# Packs the files of the folders (later folders add to and override earlier ones, keeping sub-folders)
# into the zip archive OUTPUT at build time, with entry names relative to the folder ("login.xml",
# "common/btn_close.png"). The files are staged in one folder first so that the archive holds each name once.
function(kavo_skin_archive target output)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${target}-stage)
  set(names)
  set(copies)
  set(depends)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE files RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*)
    foreach(name IN LISTS files)
      list(APPEND names ${name})
      list(APPEND depends ${dir}/${name})
      list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy ${dir}/${name} ${stage}/${name})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    ${copies}
    COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${CMAKE_COMMAND} -E tar cf ${output} --format=zip ${names}
    DEPENDS ${depends}
    COMMENT "Packing ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
