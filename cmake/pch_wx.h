// Precompiled wxWidgets and OpenGL headers shared by the window code.
#pragma once
#include <wx/wx.h>
#include <wx/glcanvas.h>
#include <GL/gl.h>
#include <GL/glu.h>
