/* The font modules the browser build's FreeType registers, in place of every driver FreeType has:
 * the game's font is OpenType with CFF outlines (the cooked font and the first scene's, both cut
 * from the CJK font), drawn anti-aliased. The glyph name tables (psnames) and the old hinter
 * (pshinter) are kept: the CFF driver asks for them. Modules left out are not linked at all. */
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
