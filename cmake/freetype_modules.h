/*
 * The FreeType modules of the web edition, in place of FreeType's own list
 * of every module: the font readers open BDF files, and the PCF driver
 * (with the gzip and LZW streams it opens compressed fonts through) is the
 * other bitmap font of X. Only the modules named here are linked.
 */
FT_USE_MODULE( FT_Driver_ClassRec, pcf_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, bdf_driver_class )
