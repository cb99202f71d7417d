# cmake -DPROGRAM=<program.exe> -P manifest_check.cmake: fails unless the Windows program carries
# the application manifest (app/windows.manifest) that declares long paths and Windows 10 and 11.
file(STRINGS "${PROGRAM}" found REGEX "longPathAware|supportedOS")
string(JOIN "\n" found ${found})
foreach(needed
    "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>"
    "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>")
  string(FIND "${found}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} has no manifest with ${needed}")
  endif()
endforeach()
