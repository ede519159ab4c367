/*
 * The FreeType modules of the web edition, in place of FreeType's own list
 * of every module: the font readers open BDF files through FreeType, and
 * nothing else of it. Only the modules named here are linked.
 */
FT_USE_MODULE( FT_Driver_ClassRec, bdf_driver_class )
